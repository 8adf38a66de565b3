#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Clips may be made on several threads at once (the library renders in parallel).
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 22050), samples_(std::move(samples)),
      id_(NextClipId()) {}

namespace {

// Clips run to millions of samples, so this is a loop without branches that the
// compiler can vectorise: the clamping to -1..1 is done on the bits, where NaN (an
// exponent of all ones with a mantissa) becomes silence rather than full scale.
void Quantise(const float* __restrict in, std::int16_t* __restrict out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t u = 0;
        std::memcpy(&u, &in[i], sizeof u);
        const std::uint32_t magnitude = u & 0x7FFFFFFFu;
        std::uint32_t clamped = magnitude > 0x3F800000u ? 0x3F800000u : magnitude;  // 1.0f
        clamped = magnitude > 0x7F800000u ? 0u : clamped;
        u = (u & 0x80000000u) | clamped;
        float c = 0.0f;
        std::memcpy(&c, &u, sizeof c);
        const float v = c * 32767.0f;
        out[i] = static_cast<std::int16_t>(static_cast<int>(v + std::copysign(0.5f, v)));
    }
}

}  // namespace

std::vector<std::int16_t> AudioClip::Quantise(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    engine::Quantise(samples.data(), pcm.data(), samples.size());
    return pcm;
}

AudioClip AudioClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& samples) {
    return AudioClip(std::move(name), sampleRate, Quantise(samples));
}

AudioClip AudioClip::Pending(std::string name, int sampleRate, std::function<bool(double)> step,
                             std::function<std::vector<std::int16_t>()> finish) {
    AudioClip clip(std::move(name), sampleRate, {});
    clip.lazy_ = std::make_shared<Lazy>();
    clip.lazy_->step = std::move(step);
    clip.lazy_->finish = std::move(finish);
    return clip;
}

bool AudioClip::MakeSome(double seconds) const {
    if (!pending()) return false;
    if (lazy_->step && lazy_->step(seconds)) return true;
    samples();
    return false;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!lazy_) return samples_;
    if (!lazy_->made) {
        // Cleared first: whatever the maker holds (the whole recipe and its mix) goes as
        // soon as the samples are there.
        auto finish = std::move(lazy_->finish);
        lazy_->step = nullptr;
        lazy_->finish = nullptr;
        if (finish) lazy_->samples = finish();
        lazy_->made = true;
    }
    return lazy_->samples;
}

AudioClip AudioClip::Silence(std::string name, int sampleRate, float seconds) {
    const int rate = sampleRate > 0 ? sampleRate : 22050;
    const float s = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    return AudioClip(std::move(name), rate, std::vector<std::int16_t>(static_cast<std::size_t>(s * static_cast<float>(rate))));
}

float AudioClip::length() const { return static_cast<float>(samples().size()) / static_cast<float>(sampleRate_); }

float AudioClip::peak() const {
    int m = 0;
    for (const std::int16_t s : samples()) m = std::max(m, std::abs(static_cast<int>(s)));
    return static_cast<float>(m) / 32767.0f;
}

}  // namespace engine
