/*
 * Drives an AudioSource by hand, with chosen frame times, against a NullAudioBackend that can be
 * asked for volumes, channel counts and the names of what was played. Each test gets a new backend
 * through the global AudioBackend::Set. The tests then play, pause, seek or swap clips and call
 * Update, which is what moves the position along. A later test replaces the backend in mid-play,
 * and another lets a Scene run the frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// A clip of `seconds` at 1 kHz, so lengths are exact in floats.
AudioClip Clip(const std::string& name, float seconds) {
    // The cast drops any fraction: 0.3 s gives 300 samples. Every sample is 100, so the clip is
    // not silent.
    return AudioClip(name, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000.0f), 100));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<NullAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves b empty. AudioBackend owns
        // the object from then on.
        backend = b.get();
        AudioBackend::Set(std::move(b));
    }
    void TearDown() override { AudioBackend::Set(nullptr); }

    static void Run(AudioSource& s, int frames, float dt) {
        for (int i = 0; i < frames; ++i) s.Update(dt);
    }

    NullAudioBackend* backend = nullptr;
    // A source refers to its clip by pointer, so the clips live in the fixture and outlast the
    // sources, which are local to the test bodies.
    const AudioClip song = Clip("Song", 1.0f);
    const AudioClip blip = Clip("Blip", 0.3f);
};

TEST_F(AudioSourceTest, ClipThatDoesNotLoopStopsWhenItsLengthHasElapsed) {
    AudioSource s;
    s.clip = &song;
    s.Play();
    // Steps of 0.25 add up without rounding in a float, so the fourth one lands exactly on the 1 s
    // end.
    Run(s, 3, 0.25f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.75f);
    s.Update(0.25f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsPaused());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource s;
    s.clip = &song;
    s.loop = true;
    s.Play();
    Run(s, 10, 0.3f);  // 3.0 s: three times round
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.time(), 0.0f, 1e-4f);
    s.Update(0.5f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    // Clearing the flag while it plays lets it run out at the end of this pass.
    s.loop = false;
    // From 0.5 this reaches 0.9, still inside the clip. The following 0.2 would reach 1.1, and
    // with loop cleared that ends it instead of wrapping to 0.1.
    s.Update(0.4f);
    EXPECT_TRUE(s.IsPlaying());
    s.Update(0.2f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotIsRecordedAndLeavesTheMainClipPlaying) {
    AudioSource s;
    s.clip = &song;
    s.Play();
    s.Update(0.1f);
    s.PlayOneShot(blip);
    s.PlayOneShot(blip, 0.5f);
    EXPECT_EQ(s.PlayingOneShots(), 2u);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.1f);
    // One step as long as the blip ends both one-shots together, while the song merely moves from
    // 0.1 to 0.4.
    s.Update(0.3f);
    EXPECT_EQ(s.PlayingOneShots(), 0u);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.4f);
    // Names come out in the order played, one for each one-shot, and taking them empties the
    // record.
    EXPECT_EQ(backend->TakePlayedNames(), (std::vector<std::string>{"Song", "Blip", "Blip"}));
    EXPECT_TRUE(backend->TakePlayedNames().empty());
}

TEST_F(AudioSourceTest, OneShotPlaysOnASourceWithoutAClip) {
    AudioSource s;
    s.PlayOneShot(blip);
    EXPECT_EQ(s.PlayingOneShots(), 1u);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(backend->TakePlayedNames(), std::vector<std::string>{"Blip"});
}

TEST_F(AudioSourceTest, PauseFreezesThePositionAndPlayResumesFromIt) {
    AudioSource s;
    s.clip = &song;
    s.Play();
    s.Update(0.4f);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    // Twenty frames make 5 s, five times the song's length, so a pause that let time leak through
    // would show.
    Run(s, 20, 0.25f);
    EXPECT_FLOAT_EQ(s.time(), 0.4f);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    s.Update(0.5f);
    EXPECT_FLOAT_EQ(s.time(), 0.9f);
    s.Update(0.2f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWhilePlayingStartsOverAndStopRewinds) {
    AudioSource s;
    s.clip = &song;
    s.Play();
    s.Update(0.6f);
    // Play on a playing source goes back to 0; on a paused one it carries on from where it was.
    s.Play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.Update(0.2f);
    s.PlayOneShot(blip);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_EQ(s.PlayingOneShots(), 0u);  // Stop silences the one-shots too
}

TEST_F(AudioSourceTest, ChangingOrRemovingTheClipStopsItButNotTheOneShots) {
    const AudioClip other = Clip("Other", 2.0f);
    AudioSource s;
    s.clip = &song;
    s.Play();
    s.PlayOneShot(blip);
    s.Update(0.1f);
    // No Update follows before the check: the change of clip must show as soon as IsPlaying is
    // asked. The blip has used 0.1 of its 0.3 s and goes on.
    s.clip = &other;
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.PlayingOneShots(), 1u);
    s.Play();
    s.Update(1.5f);
    EXPECT_TRUE(s.IsPlaying());  // the 2 s clip, not the 1 s one
    s.clip = nullptr;
    s.Update(0.0f);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();  // nothing to play: nothing happens, nothing is recorded
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(backend->TakePlayedNames(), (std::vector<std::string>{"Song", "Blip", "Other"}));
}

TEST_F(AudioSourceTest, SetTimeMovesThePositionWithinTheClip) {
    AudioSource s;
    s.clip = &song;
    // A position set before Play is where Play begins: 0.7 + 0.2 gives 0.9.
    s.SetTime(0.7f);
    s.Play();
    s.Update(0.2f);
    EXPECT_FLOAT_EQ(s.time(), 0.9f);
    s.SetTime(5.0f);  // beyond the end: held at the end, so the next frame finishes it
    s.Update(0.01f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesTheBackendByTheNextFrame) {
    struct Case {
        float set;
        float expected;
    };
    const Case cases[] = {{0.3f, 0.3f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    AudioSource s;
    s.clip = &song;
    s.Play();
    for (const Case& c : cases) {
        s.volume = c.set;
        const float read = s.volume;
        EXPECT_EQ(read, c.expected) << c.set;
        // A frame of zero length hands the volume to the backend without moving the song, so the
        // song cannot run out during the loop.
        s.Update(0.0f);
        EXPECT_EQ(backend->Volume(1), c.expected) << c.set;
    }
    // Arithmetic on the field reads like a float.
    s.volume = 0.5f;
    s.volume = s.volume * 0.5f;
    EXPECT_FLOAT_EQ(s.volume, 0.25f);
}

TEST_F(AudioSourceTest, SourceFollowsTheBackendWhenThePlatformReplacesIt) {
    NullAudioBackend* second = nullptr;
    {
        // The inner scope destroys the source while the second backend is still installed, so its
        // channel count can be read afterwards.
        AudioSource s;
        s.clip = &song;
        s.loop = true;
        s.volume = 0.4f;
        s.Play();
        auto fresh = std::make_unique<NullAudioBackend>();
        second = fresh.get();
        AudioBackend::Set(std::move(fresh));
        EXPECT_FALSE(s.IsPlaying());  // a new device starts silent
        s.Play();
        // This runs 1.5 s on a 1 s clip, so the song can still be playing only if it loops.
        // Neither loop nor volume was set again after the swap.
        Run(s, 3, 0.5f);
        EXPECT_TRUE(s.IsPlaying());  // still looping: the flag came along
        EXPECT_FLOAT_EQ(second->Volume(1), 0.4f);
        EXPECT_EQ(second->ChannelCount(), 1u);
    }
    EXPECT_EQ(second->ChannelCount(), 0u);
}

TEST_F(AudioSourceTest, InASceneTheFramesMovePlaybackAndDestroyingTheNodeFreesTheChannel) {
    Scene scene("S", nullptr, 1);
    Node* node = scene.CreateNode("Sound");
    auto* s = node->AddComponent<AudioSource>();
    scene.Begin();
    s->clip = &song;
    s->Play();
    // 59 frames come to about 0.983 s. The 60th lands on the end, where rounding may leave it a
    // hair short, so a further tick follows before the check.
    for (int i = 0; i < 59; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(s->IsPlaying());
    scene.Tick(1.0f / 60.0f);
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(s->IsPlaying());
    // A finished clip does not give up its channel; destroying the node does, and that is checked
    // after one more tick.
    EXPECT_EQ(backend->ChannelCount(), 1u);
    node->Destroy();
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend->ChannelCount(), 0u);
}

TEST_F(AudioSourceTest, RecordKeepsOnlyTheLatestNamesWhenNobodyTakesThem) {
    // The names are the numbers from 0 up, ten more than fit, so "0" to "9" are pushed out and
    // "10" becomes the oldest left.
    for (std::size_t i = 0; i < AudioBackend::kMaxRecorded + 10; ++i) backend->RecordPlayed(std::to_string(i));
    const auto names = backend->TakePlayedNames();
    ASSERT_EQ(names.size(), AudioBackend::kMaxRecorded);
    EXPECT_EQ(names.front(), "10");
    EXPECT_EQ(names.back(), std::to_string(AudioBackend::kMaxRecorded + 9));
}

}  // namespace
