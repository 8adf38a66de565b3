#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

std::uint64_t NextClipId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 22050), samples_(std::move(samples)),
      id_(NextClipId()) {}

AudioClip AudioClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // NaN compares false both ways and ends up as silence rather than full scale.
        const float c = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : (s == s ? s : 0.0f));
        return static_cast<std::int16_t>(std::lround(c * 32767.0f));
    });
    return AudioClip(std::move(name), sampleRate, std::move(pcm));
}

AudioClip AudioClip::Silence(std::string name, int sampleRate, float seconds) {
    const int rate = sampleRate > 0 ? sampleRate : 22050;
    const float s = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    return AudioClip(std::move(name), rate, std::vector<std::int16_t>(static_cast<std::size_t>(s * static_cast<float>(rate))));
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

float AudioClip::peak() const {
    int m = 0;
    for (const std::int16_t s : samples_) m = std::max(m, std::abs(static_cast<int>(s)));
    return static_cast<float>(m) / 32767.0f;
}

}  // namespace engine
