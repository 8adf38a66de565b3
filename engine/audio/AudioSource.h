// engine/audio/AudioSource.h — a component that plays clips: the game's music and effect
// sources.
//
// Its clip, volume and loop flag are plain fields that the game sets freely; the source
// hands any change to the backend before it next plays, pauses or is asked anything, and
// once a frame in Update, so a fade written into `volume` by a sequence is heard from the
// next frame. Giving it another clip stops the current one (one-shots ring on), as does
// taking the clip away.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// A loudness that keeps itself within 0..1 whatever it is given (NaN becomes 0).
class Volume {
public:
    constexpr Volume(float v = 1.0f) : value_(Clamp(v)) {}  // NOLINT: reads as a float field
    constexpr Volume& operator=(float v) {
        value_ = Clamp(v);
        return *this;
    }
    constexpr operator float() const { return value_; }  // NOLINT: reads as a float field

private:
    static constexpr float Clamp(float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); }
    float value_;
};

class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    Volume volume = 1.0f;
    bool loop = false;

    AudioSource() = default;
    ~AudioSource() override;

    void Update(float dt) override;
    void OnDestroy() override;

    // Paused: resumes. Playing: starts over. Otherwise starts from time(). No clip: nothing.
    void Play();
    void Pause();
    // Stops the clip and this source's one-shots and rewinds.
    void Stop();
    // False when paused, stopped, or a clip that does not loop has run out.
    bool IsPlaying() const;
    bool IsPaused() const;

    // Plays `oneShot` once over whatever this source is doing, at volume × volumeScale;
    // it follows later changes of `volume` too.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    std::size_t PlayingOneShots() const;

    // Position in the clip, seconds.
    float time() const;
    void SetTime(float seconds);

private:
    // The channel on the current backend with this source's fields applied.
    AudioChannel Sync() const;
    void Release();

    // What the backend has been told, so only changes are sent.
    mutable AudioChannel channel_ = 0;
    mutable std::uint64_t generation_ = 0;
    mutable const AudioClip* sentClip_ = nullptr;
    mutable float sentVolume_ = 1.0f;
    mutable bool sentLoop_ = false;
};

}  // namespace engine
