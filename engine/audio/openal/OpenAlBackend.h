// engine/audio/openal/OpenAlBackend.h — sound through OpenAL: OpenAL Soft on the desktop,
// emscripten's Web Audio implementation in the browser.
//
// One device and context for the process. Each AudioSource's channel is one AL source;
// one-shots play on a small pool of further AL sources, so overlapping effects never cut
// each other or the source's own clip off. A clip's samples are uploaded into an AL
// buffer the first time it plays and kept for the life of the backend. Playing, paused,
// position and the end of a clip are asked of AL itself, which plays in real time.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // The default device, or nullptr (and one line on stderr) when there is none.
    static std::unique_ptr<OpenAlBackend> Open();
    // Makes OpenAL the process's backend, or the null backend when no device opens, so
    // the game always runs.
    static void Install();

    struct State;
    struct Opened {};  // only Open makes one
    OpenAlBackend(Opened, std::unique_ptr<State> state);
    ~OpenAlBackend() override;

    const char* Name() const override { return "openal"; }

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

    // One-shots that can sound at once; the oldest gives way to a new one.
    static constexpr std::size_t kVoices = 12;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
