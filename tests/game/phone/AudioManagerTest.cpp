/*
 * Runs AudioManager inside a small scene and checks music turns, one-shot effects, the looping
 * ambience with its fades, volumes and clip records. Fixture tests wire one manager to a music
 * source and an effects source. Most then call Begin and mix manager calls with fixed ticks,
 * reading the outcome from the sources' state and from the names the audio backend recorded. The
 * tests outside the fixture cover the effect names and the records built from a SoundLibrary.
 * AudioManager::instance is static and shared between tests, so every test that creates a manager
 * clears it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Scene.h"
#include "game/feedback/AudioManager.h"

namespace {

using game::AudioManager;

// Silence is enough here: the tests compare clip pointers, names and source state, never samples.
// Only the length matters, because it decides when a tune ends.
engine::AudioClip Clip(const char* name, float seconds) { return engine::AudioClip::Silence(name, 1000, seconds); }

struct AudioFixture : ::testing::Test {
    // The clips are declared before the scene, so they are destroyed after it; the sources hold
    // plain pointers to them.
    engine::AudioClip song1 = Clip("Music_Summer_1", 1.0f);
    engine::AudioClip song2 = Clip("Music_Summer_2", 2.0f);
    engine::AudioClip okA = Clip("OkA", 0.2f);
    engine::AudioClip okB = Clip("OkB", 0.2f);
    engine::AudioClip rain = Clip("Rainy", 3.0f);
    engine::AudioClip cicadas = Clip("Summer", 3.0f);

    engine::Scene scene{"S", nullptr, 1};
    engine::AudioSource* music = nullptr;
    engine::AudioSource* sfx = nullptr;
    AudioManager* audio = nullptr;
    // A quarter second is exact in binary, so summed frame times carry no rounding error and fades
    // can be checked at exact steps.
    float dt = 0.25f;

    void SetUp() override {
        engine::AudioBackend::Set(nullptr);
        engine::Node* n = scene.CreateNode("Audio");
        music = n->AddComponent<engine::AudioSource>();
        sfx = n->AddComponent<engine::AudioSource>();
        audio = n->AddComponent<AudioManager>();
        audio->audioSource = music;
        audio->sfxAudioSource = sfx;
        audio->bgmList = {&song1, &song2};
        audio->sfxList = {{0, "Ok", &okA}, {1, "Ok", &okB}, {2, "Rainy", &rain}, {3, "Summer", &cicadas}};
        // This is the level the fades below rise to and return to, so most expected volumes are a
        // fraction of 0.5.
        sfx->volume = 0.5f;
    }
    // Without this reset the next test's manager would find an instance already set and remove
    // itself, as ASecondSoundPlayerRemovesItself shows.
    void TearDown() override { AudioManager::instance = nullptr; }

    // The music flag has to be set before the scene begins, so the first check already sees it.
    // The tick gives later calls a real frame length, which a fade uses for the step it takes
    // inside the starting call.
    void Begin(bool music_allowed) {
        audio->IsOkPlayBgm = music_allowed;
        scene.Begin();
        scene.Tick(dt);
    }
    // Rounds up to whole frames: 1.0 gives 4 ticks, 0.3 would give 2.
    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += dt) scene.Tick(dt);
    }
    // Taking the names also empties the record, so each call returns just what was played since
    // the previous one.
    static std::vector<std::string> Played() { return engine::AudioBackend::Get().TakePlayedNames(); }
};

TEST_F(AudioFixture, MusicAlternatesBetweenTheTwoClips) {
    Begin(true);
    EXPECT_EQ(music->clip, &song1);
    // Song 1 lasts 1 s and song 2 lasts 2 s, so after 3.5 s the third turn has begun and is back
    // at song 1.
    Seconds(1.0f + 2.0f + 0.5f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Music_Summer_1", "Music_Summer_2", "Music_Summer_1"}));
    EXPECT_FALSE(music->loop);
}

TEST_F(AudioFixture, WithoutMusicAllowedTheAlternationNeverAdvances) {
    Begin(false);
    Seconds(10.0f);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(music->clip, nullptr);
    // Allowed again with no clip: the next frame's check starts the clip that is due.
    audio->SetBgmPlayable(true);
    scene.Tick(dt);
    EXPECT_EQ(music->clip, &song1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Music_Summer_1"}));
}

TEST_F(AudioFixture, PausedMusicResumesItsOwnClip) {
    Begin(true);
    Seconds(0.5f);
    audio->SetBgmPlayable(false);
    EXPECT_TRUE(music->IsPaused());
    // Far longer than the 1 s clip: a paused source must not be mistaken for one that has
    // finished, or the turn would pass to song 2.
    Seconds(20.0f);
    EXPECT_EQ(music->clip, &song1);
    audio->SetBgmPlayable(true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip, &song1);
    // At most half a second of song 1 was left, so it ends within this second, and the 2 s song 2
    // is still on afterwards.
    Seconds(1.0f);
    EXPECT_EQ(music->clip, &song2);
}

TEST_F(AudioFixture, EffectsPlayTheFirstRecordWithTheExactName) {
    Begin(false);
    Played();
    // Two records are called "Ok" and the first in list order wins. The match is case sensitive,
    // and a name without a record is ignored, so one one-shot is left playing.
    audio->PlaySFXByName("Ok");
    audio->PlaySFXByName("ok");
    audio->PlaySFXByName("Missing");
    EXPECT_EQ(Played(), (std::vector<std::string>{"OkA"}));
    EXPECT_EQ(sfx->PlayingOneShots(), 1u);
}

TEST_F(AudioFixture, FindByIdLooksOnlyAtThePositionOfAnIdInRange) {
    audio->sfxList = {{5, "A", &okA}, {6, "B", &okB}, {7, "C", &rain}};
    // The ids run from 5 to 7 in a list of three. An id is not used as a plain index: 2 would be a
    // valid index but is no id here, while 7 finds the third record.
    EXPECT_EQ(audio->FindById(2), nullptr);
    EXPECT_EQ(audio->FindById(0), nullptr);
    ASSERT_NE(audio->FindById(7), nullptr);
    EXPECT_EQ(audio->FindById(7)->name, "C");
    audio->sfxList = {{0, "A", &okA}, {5, "B", &okB}};
    ASSERT_NE(audio->FindById(0), nullptr);
    EXPECT_EQ(audio->FindById(0)->name, "A");
    EXPECT_EQ(audio->FindById(-1), nullptr);
}

TEST_F(AudioFixture, AmbienceFadesInLinearlyToTheEffectVolume) {
    Begin(false);
    audio->SetSFXLoop("Rainy", 1.0f);
    EXPECT_EQ(sfx->clip, &rain);
    EXPECT_TRUE(sfx->loop);
    EXPECT_TRUE(sfx->IsPlaying());
    // The first step is taken inside SetSFXLoop, so the volume is already 0.25 s / 1 s * 0.5 =
    // 0.125 before any tick. The fourth step reaches 0.5 and a further frame leaves it there.
    std::vector<float> volumes{sfx->volume};
    for (int i = 0; i < 4; ++i) {
        scene.Tick(dt);
        volumes.push_back(sfx->volume);
    }
    EXPECT_EQ(volumes, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.5f}));
}

TEST_F(AudioFixture, AFadeOutThatEndsClearsTheLoopEvenIfANewerOneStartedMeanwhile) {
    Begin(false);
    audio->SetSFXLoop("Summer", 0.5f);
    Seconds(1.0f);
    audio->OnWeatherPageQuit(1.0f);
    // The fade-out also steps at once: (1 - 0.25 / 1) * 0.5 = 0.375.
    EXPECT_FLOAT_EQ(sfx->volume, 0.375f);
    scene.Tick(dt);
    audio->SetSFXLoop("Rainy", 0.25f);  // the page opened again before the fade ended
    EXPECT_EQ(sfx->clip, &rain);
    // The new fade-in was over in its starting call, but the old fade-out still had half a second
    // to run. When it ends it clears whatever clip the source holds, here the newer "Rainy", and
    // restores the volume.
    Seconds(1.0f);
    EXPECT_EQ(sfx->clip, nullptr);
    EXPECT_FALSE(sfx->loop);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
}

TEST_F(AudioFixture, AFadeInAndAFadeOutStartedTogetherBothRunToTheirEnds) {
    Begin(false);
    audio->SetSFXLoop("Summer", 2.0f);
    // Starting one fade does not stop the other. After this call both have counted 0.25 s.
    audio->OnWeatherPageQuit(0.75f);
    scene.Tick(dt);  // both write; the fade-out, started later, writes last
    EXPECT_FLOAT_EQ(sfx->volume, (1.0f - 0.5f / 0.75f) * 0.5f);
    scene.Tick(dt);  // the fade-out ends: clip and loop cleared, volume back
    EXPECT_EQ(sfx->clip, nullptr);
    EXPECT_FALSE(sfx->loop);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
    scene.Tick(dt);  // the fade-in still runs: 1 s of 2
    EXPECT_FLOAT_EQ(sfx->volume, 0.25f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
}

TEST_F(AudioFixture, FadeOutWithNothingPlayingEndsAtTheEffectVolume) {
    Begin(false);
    audio->OnWeatherPageQuit(0.5f);
    // With no clip set the fade still runs, halfway down after its first 0.25 s of 0.5 s, and must
    // give the volume back at its end.
    EXPECT_FLOAT_EQ(sfx->volume, 0.25f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
    EXPECT_EQ(sfx->clip, nullptr);
}

TEST_F(AudioFixture, FadesOfZeroOrOneFrameFinishAtOnce) {
    Begin(false);
    audio->SetSFXLoop("Rainy", 0.0f);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
    // A negative length behaves like zero: the loop is cleared within the call and the volume is
    // back at once, with no division by the length showing in the result.
    audio->OnWeatherPageQuit(-1.0f);
    EXPECT_EQ(sfx->clip, nullptr);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
    audio->SetSFXLoop("Rainy", 0.2f);  // shorter than the 0.25 s frame
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
}

TEST_F(AudioFixture, AnEffectVolumeChangeDuringAFadeIsHeardFromTheNextFrame) {
    Begin(false);
    audio->SetSFXLoop("Rainy", 1.0f);
    audio->SetSFXVolume(1.0f);
    // The setter writes straight to the source, so for the rest of this frame the fade's own level
    // is overridden.
    EXPECT_FLOAT_EQ(sfx->volume, 1.0f);
    scene.Tick(dt);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);  // 0.5 s of 1 s, of the new volume
}

TEST_F(AudioFixture, AnUnknownLoopNameLeavesTheAmbienceAlone) {
    Begin(false);
    audio->SetSFXLoop("Rainy", 0.5f);
    Seconds(1.0f);
    // The lookup has to fail before anything is touched: neither the clip nor the volume may
    // change, and no new fade may start.
    audio->SetSFXLoop("Snow", 0.5f);
    EXPECT_EQ(sfx->clip, &rain);
    EXPECT_TRUE(sfx->loop);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
    EXPECT_TRUE(sfx->IsPlaying());
}

TEST_F(AudioFixture, RestoredVolumesAreTakenBackFromTheSources) {
    // 1.7 is above the allowed range and comes back as 1.
    audio->RestoreVolumes(0.3f, 1.7f);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    EXPECT_FLOAT_EQ(audio->sfxVolume, 1.0f);
    audio->SetBGMVolume(0.8f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

TEST_F(AudioFixture, ASecondSoundPlayerRemovesItself) {
    Begin(false);
    engine::Node* other = scene.CreateNode("OtherAudio");
    auto* second = other->AddComponent<AudioManager>();
    second->audioSource = music;
    // The duplicate's whole node is gone after this tick, while the first manager stays the
    // instance.
    scene.Tick(dt);
    EXPECT_EQ(AudioManager::instance, audio);
    EXPECT_EQ(scene.Find("OtherAudio"), nullptr);
}

TEST(AudioManagerNames, EveryEffectNameTheGamePlaysIsListedOnce) {
    const std::vector<std::string>& names = AudioManager::EffectNames();
    // 22 names in total and each of the 22 below found exactly once: together that rules out
    // duplicates and extra entries.
    EXPECT_EQ(names.size(), 22u);
    for (const char* name : {"ButtonClick", "LabelChose", "LabelNotChose", "EnterA", "EnterB", "Quit", "Ok",
                             "CantTip", "NormalTip", "Spend_Money", "Earn_Money", "SetStall", "SendMessage",
                             "ReceiveMessage", "Bath", "Drink", "Eat", "Sleep", "NormalDraw", "EpicDraw", "Rainy",
                             "Summer"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
}

TEST(AudioManagerClips, RecordsForEveryNameWithTheLibrarysClips) {
    // The library holds one tune, one effect and one typing sound, so the checks show how each
    // list treats missing clips: null places in the tune and effect lists, no entry at all in the
    // typing list.
    engine::SoundLibrary library;
    const char* text = R"({"sampleRate": 8000, "sounds": [
        {"name": "Music_Summer_2", "length": 0.1, "voices": [{"wave": "sine", "freq": [220, 220], "length": 0.1}]},
        {"name": "Ok", "length": 0.05, "voices": [{"wave": "sine", "freq": [880, 880], "length": 0.05}]},
        {"name": "Type_3", "length": 0.02, "voices": [{"wave": "noise", "length": 0.02}]}
    ]})";
    ASSERT_TRUE(library.LoadText(text, "sounds.json"));
    engine::Scene scene{"S", nullptr, 1};
    engine::Node* n = scene.CreateNode("Audio");
    auto* sfx = n->AddComponent<engine::AudioSource>();
    auto* audio = n->AddComponent<AudioManager>();
    audio->sfxAudioSource = sfx;
    audio->LoadClips(library);

    // The tunes keep their places: the missing first one is a silent turn.
    ASSERT_EQ(audio->bgmList.size(), 2u);
    EXPECT_EQ(audio->bgmList[0], nullptr);
    EXPECT_EQ(audio->bgmList[1], library.Find("Music_Summer_2"));
    ASSERT_EQ(audio->sfxList.size(), AudioManager::EffectNames().size());
    for (std::size_t i = 0; i < audio->sfxList.size(); ++i) {
        EXPECT_EQ(audio->sfxList[i].id, static_cast<int>(i));
        EXPECT_EQ(audio->sfxList[i].name, AudioManager::EffectNames()[i]);
        // After LoadClips an id equals its position, so FindById must return the very record in
        // the list, not a copy.
        EXPECT_EQ(audio->FindById(static_cast<int>(i)), &audio->sfxList[i]);
    }
    EXPECT_EQ(audio->FindById(6)->audioClip, library.Find("Ok"));
    ASSERT_EQ(audio->typingClips.size(), 1u);
    EXPECT_EQ(audio->typingClips[0], library.Find("Type_3"));

    // Empties the shared record first, so names left by earlier tests cannot count.
    engine::AudioBackend::Get().TakePlayedNames();
    audio->PlaySFXByName("CantTip");  // a record without a clip plays nothing
    audio->PlaySFXByName("Ok");
    EXPECT_EQ(engine::AudioBackend::Get().TakePlayedNames(), (std::vector<std::string>{"Ok"}));
    AudioManager::instance = nullptr;
}

TEST(AudioManagerClips, TheShippedSoundsCoverEveryRecord) {
    engine::SoundLibrary library;
    ASSERT_TRUE(library.Load(engine::SoundLibrary::ShippedPath()));
    engine::Scene scene{"S", nullptr, 1};
    auto* audio = scene.CreateNode("Audio")->AddComponent<AudioManager>();
    audio->LoadClips(library);
    // LoadClips leaves a null clip for a missing sound instead of failing, so a gap in the shipped
    // sounds would otherwise be silent.
    for (const game::SFX& s : audio->sfxList) EXPECT_NE(s.audioClip, nullptr) << s.name;
    EXPECT_NE(audio->bgmList[0], nullptr);
    EXPECT_NE(audio->bgmList[1], nullptr);
    EXPECT_EQ(audio->typingClips.size(), 4u);
    AudioManager::instance = nullptr;
}

}  // namespace
