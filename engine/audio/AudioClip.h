// engine/audio/AudioClip.h — one sound, ready to play: mono 16-bit samples at a fixed rate.
//
// Clips are made once (the synthesiser renders them at start-up) and never change, so a
// backend may upload a clip's samples once and find them again by the clip's id.
#pragma once

#include <cstddef>
#include <cstdint>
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

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Length in seconds.
    float length() const;
    // The largest magnitude, 0..1.
    float peak() const;
    // A number no other clip made by this process shares; copies keep it, as their
    // samples are the same.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    int sampleRate_ = 22050;
    std::vector<std::int16_t> samples_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
