// engine/audio/AudioBackend.h — where AudioSources send their sound.
//
// One backend serves the whole process; the platform installs it at start-up (OpenAL on
// the desktop and the web) and everything else, headless runs and tests included, gets the
// NullAudioBackend, which plays silently by frame time. Each AudioSource owns one channel:
// a current clip with volume, loop flag and position, plus any one-shots laid over it.
// Everything runs on the game's one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

using AudioChannel = std::uint32_t;  // 0 is never a channel

class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    // Replaces the process's backend; nullptr puts the null backend back. Channels of the
    // old backend die with it; sources notice and open a channel on the new one.
    static void Set(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Get();
    // Changes every time Set is called.
    static std::uint64_t Generation();

    virtual const char* Name() const = 0;

    virtual AudioChannel CreateChannel() = 0;
    virtual void DestroyChannel(AudioChannel channel) = 0;

    // A new clip stops what the channel was playing (its one-shots ring on) and rewinds.
    virtual void SetClip(AudioChannel channel, const AudioClip* clip) = 0;
    // 0..1; also scales the channel's one-shots, including those already sounding.
    virtual void SetVolume(AudioChannel channel, float volume) = 0;
    // May change while playing; a looping channel wraps instead of stopping.
    virtual void SetLoop(AudioChannel channel, bool loop) = 0;

    // Paused: resumes where it was. Playing: starts again from the beginning. Stopped:
    // starts from the position (0 unless SetTime moved it).
    virtual void Play(AudioChannel channel) = 0;
    virtual void Pause(AudioChannel channel) = 0;
    // Stops the clip and the channel's one-shots and rewinds.
    virtual void Stop(AudioChannel channel) = 0;
    virtual bool IsPlaying(AudioChannel channel) const = 0;
    virtual bool IsPaused(AudioChannel channel) const = 0;
    // Position in the current clip, seconds.
    virtual float Time(AudioChannel channel) const = 0;
    virtual void SetTime(AudioChannel channel, float seconds) = 0;

    // Plays `clip` once over whatever the channel is doing, at the channel's volume times
    // `volumeScale`.
    virtual void PlayOneShot(AudioChannel channel, const AudioClip& clip, float volumeScale) = 0;
    virtual std::size_t PlayingOneShots(AudioChannel channel) const = 0;

    // The channel's share of a frame. Backends that play by frame time move playback on
    // here; a real device plays in real time and ignores it.
    virtual void Advance(AudioChannel channel, float dt) = 0;

    // What was started (with Play or as a one-shot), oldest first, since the last take;
    // the headless driver reports it. Only the latest kMaxRecorded names are kept, so a
    // program that never takes them does not grow.
    void RecordPlayed(const std::string& clipName);
    std::vector<std::string> TakePlayedNames();
    static constexpr std::size_t kMaxRecorded = 256;

private:
    std::deque<std::string> played_;
};

}  // namespace engine
