// engine/audio/AudioClip.h — one sound, ready to play: mono 16-bit samples at a fixed rate.
//
// Clips are made once (the synthesiser renders them at start-up) and never change, so a
// backend may upload a clip's samples once and find them again by the clip's id.
//
// A clip may also be pending: its samples are made a piece at a time by MakeSome (the
// sound library spreads long clips over frames where there is one thread), and at the
// latest the first time anything reads them, so to every reader it is simply a clip.
// Pending clips are for one thread; copies share what is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    // Quantises samples in -1..1 (anything outside is clamped) to 16 bits.
    static AudioClip FromFloats(std::string name, int sampleRate, const std::vector<float>& samples);
    // `seconds` of silence; what a clip becomes when its recipe cannot be used.
    static AudioClip Silence(std::string name, int sampleRate, float seconds);
    // The 16-bit form of samples in -1..1.
    static std::vector<std::int16_t> Quantise(const std::vector<float>& samples);

    // A clip still to be made: `step(seconds)` works on it for about that long and says
    // whether more than the finish is left; `finish()` does the rest and hands over the
    // samples.
    static AudioClip Pending(std::string name, int sampleRate, std::function<bool(double)> step,
                             std::function<std::vector<std::int16_t>()> finish);
    bool pending() const { return lazy_ && !lazy_->made; }
    // Works on a pending clip for about `seconds`; true while it is still pending.
    bool MakeSome(double seconds) const;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const;
    std::size_t sampleCount() const { return samples().size(); }
    // Length in seconds.
    float length() const;
    // The largest magnitude, 0..1.
    float peak() const;
    // A number no other clip made by this process shares; copies keep it, as their
    // samples are the same.
    std::uint64_t id() const { return id_; }

private:
    struct Lazy {
        std::function<bool(double)> step;
        std::function<std::vector<std::int16_t>()> finish;
        std::vector<std::int16_t> samples;
        bool made = false;
    };

    std::string name_;
    int sampleRate_ = 22050;
    std::vector<std::int16_t> samples_;
    std::shared_ptr<Lazy> lazy_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
