// engine/audio/NullAudioBackend.h — silent playback driven by frame time.
//
// Used whenever there is no sound device: headless runs, tests, a machine without audio.
// It keeps every channel's state exactly as a device would (position, playing, paused,
// one-shots still sounding), moving time on only when a source passes its frame through
// Advance, so a game run headless hears its clips end on the same frames a player would.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }

    AudioChannel CreateChannel() override;
    void DestroyChannel(AudioChannel channel) override;
    void SetClip(AudioChannel channel, const AudioClip* clip) override;
    void SetVolume(AudioChannel channel, float volume) override;
    void SetLoop(AudioChannel channel, bool loop) override;
    void Play(AudioChannel channel) override;
    void Pause(AudioChannel channel) override;
    void Stop(AudioChannel channel) override;
    bool IsPlaying(AudioChannel channel) const override;
    bool IsPaused(AudioChannel channel) const override;
    float Time(AudioChannel channel) const override;
    void SetTime(AudioChannel channel, float seconds) override;
    void PlayOneShot(AudioChannel channel, const AudioClip& clip, float volumeScale) override;
    std::size_t PlayingOneShots(AudioChannel channel) const override;
    void Advance(AudioChannel channel, float dt) override;

    // How loud the channel sounds right now, as a device would mix it; for tests.
    float Volume(AudioChannel channel) const;
    std::size_t ChannelCount() const { return channels_.size(); }

private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        float length = 0.0f;
        float time = 0.0f;
    };
    struct Channel {
        const AudioClip* clip = nullptr;
        float volume = 1.0f;
        bool loop = false;
        State state = State::Stopped;
        float time = 0.0f;
        std::vector<OneShot> oneShots;
    };

    Channel* Find(AudioChannel channel);
    const Channel* Find(AudioChannel channel) const;

    std::unordered_map<AudioChannel, Channel> channels_;
    AudioChannel next_ = 0;
};

}  // namespace engine
