#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kKnee = 0.75f;
// Envelope segments fall as e^(-5u) over their length, rescaled to land exactly on their
// target; e^-5 is where a plain exponential would still be.
constexpr float kTail = 0.006737947f;
constexpr float kTailNorm = 1.0f / (1.0f - kTail);

inline float Wrap(float p) { return p - static_cast<float>(static_cast<int>(p)); }  // p >= 0

// sin(2πp) for p >= 0, without tables or branches, so loops over it vectorise. With
// q = wrap(p + 1/4) - 1/2, sin(2πp) = cos(2πq) = sin(2π(1/4 - |q|)), whose argument lies
// within a quarter turn, where the Taylor series to the 9th power is within 4e-6.
inline float SinTurns(float p) {
    const float y = 0.25f - std::fabs(Wrap(p + 0.25f) - 0.5f);
    const float z = 2.0f * kPi * y;
    const float z2 = z * z;
    return z * (1.0f + z2 * (-1.0f / 6.0f + z2 * (1.0f / 120.0f + z2 * (-1.0f / 5040.0f + z2 * (1.0f / 362880.0f)))));
}

std::size_t Samples(float seconds, int rate) {
    return seconds > 0.0f ? static_cast<std::size_t>(seconds * static_cast<float>(rate) + 0.5f) : 0;
}

// xorshift32: deterministic, so every start-up makes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 0x1234567u;
        Bits();
    }
    std::uint32_t Bits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Signed() { return static_cast<float>(Bits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // [-1, 1)
    float Unit() { return static_cast<float>(Bits() >> 8) * (1.0f / 16777216.0f); }           // [0, 1)

private:
    std::uint32_t state_;
};

// RBJ biquads in direct form I. The recursion is what limits the speed (each output
// waits for the one before), so the sum is written with the newest output last, and a
// voice's filters run together in one loop where their chains overlap.
class Biquad {
public:
    void Set(Filter::Type type, float cutoff, float q, float rate) {
        const float f = std::clamp(cutoff, 10.0f, 0.45f * rate);
        const float w = 2.0f * kPi * f / rate;
        const float c = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
        const float a0 = 1.0f + alpha;
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
        switch (type) {
            case Filter::Type::LowPass: b0 = 0.5f * (1.0f - c); b1 = 1.0f - c; b2 = b0; break;
            case Filter::Type::HighPass: b0 = 0.5f * (1.0f + c); b1 = -(1.0f + c); b2 = b0; break;
            case Filter::Type::BandPass: b0 = alpha; b1 = 0.0f; b2 = -alpha; break;
        }
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0f * c / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a2_ * y2_ - a1_ * y1_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// ADSR: linear attack, exponential decay and release. The release starts when the gate
// closes, from wherever the envelope then is. Filled a block at a time, each stage in a
// tight loop of its own.
class Envelope {
public:
    Envelope(const VoiceRecipe& v, std::size_t gate, int rate)
        : attack_(std::max<std::size_t>(1, Samples(v.attack, rate))),
          decay_(v.decay > 0.0f ? Samples(v.decay, rate) : (v.sustain < 1.0f ? Samples(0.005f, rate) : 0)),
          release_(std::max<std::size_t>(1, Samples(v.release, rate))),
          gate_(gate),
          sustain_(v.sustain),
          invAttack_(1.0f / static_cast<float>(attack_)) {
        // Powers of the per-sample factor, so a whole run of a segment is computed at once.
        const float decayStep = decay_ > 0 ? std::exp(-5.0f / static_cast<float>(decay_)) : 0.0f;
        const float releaseStep = std::exp(-5.0f / static_cast<float>(release_));
        float d = 1.0f, r = 1.0f;
        for (std::size_t i = 0; i < kRun; ++i) {
            decayPowers_[i] = d *= decayStep;
            releasePowers_[i] = r *= releaseStep;
        }
    }

    std::size_t length() const { return gate_ + release_; }

    void Fill(float* __restrict out, std::size_t m) {
        while (m > 0) {
            if (n_ == gate_ && stage_ < Stage::Release) {
                from_ = value_;
                Enter(Stage::Release);
            }
            // Samples until this stage ends or the gate closes, whichever comes first.
            std::size_t run = std::min(m, kRun);
            if (stage_ < Stage::Release && gate_ > n_) run = std::min(run, gate_ - n_);
            const int count = static_cast<int>(run);
            switch (stage_) {
                case Stage::Attack: {
                    run = std::min(run, attack_ - count_);
                    const int done = static_cast<int>(count_);
                    const int steps = static_cast<int>(run);
                    for (int i = 0; i < steps; ++i) out[i] = static_cast<float>(done + i + 1) * invAttack_;
                    count_ += run;
                    value_ = out[run - 1];
                    if (count_ >= attack_) Enter(decay_ > 0 ? Stage::Decay : Stage::Sustain);
                    break;
                }
                case Stage::Decay: {
                    run = std::min(run, decay_ - count_);
                    Fall(out, run, sustain_, 1.0f - sustain_, decayPowers_);
                    count_ += run;
                    value_ = out[run - 1];
                    if (count_ >= decay_) Enter(Stage::Sustain);
                    break;
                }
                case Stage::Sustain:
                    for (int i = 0; i < count; ++i) out[i] = sustain_;
                    value_ = sustain_;
                    break;
                case Stage::Release: {
                    run = std::min(run, release_ - count_);
                    Fall(out, run, 0.0f, from_, releasePowers_);
                    count_ += run;
                    value_ = out[run - 1];
                    if (count_ >= release_) Enter(Stage::Done);
                    break;
                }
                case Stage::Done:
                    for (int i = 0; i < count; ++i) out[i] = 0.0f;
                    value_ = 0.0f;
                    break;
            }
            n_ += run;
            out += run;
            m -= run;
        }
    }

private:
    static constexpr std::size_t kRun = 64;
    enum class Stage { Attack, Decay, Sustain, Release, Done };

    void Enter(Stage s) {
        stage_ = s;
        count_ = 0;
        e_ = 1.0f;
    }
    // floor + span × (e^(-5u) rescaled to end on 0), continuing from e_.
    void Fall(float* __restrict out, std::size_t run, float floor, float span, const std::array<float, kRun>& powers) {
        const float k = span * kTailNorm, e = e_;
        const int steps = static_cast<int>(run);
        for (int i = 0; i < steps; ++i) out[i] = floor + k * (e * powers[static_cast<std::size_t>(i)] - kTail);
        e_ = e * powers[run - 1];
    }

    std::size_t attack_, decay_, release_, gate_;
    float sustain_, invAttack_;
    std::array<float, kRun> decayPowers_{};
    std::array<float, kRun> releasePowers_{};
    Stage stage_ = Stage::Attack;
    std::size_t n_ = 0, count_ = 0;
    float value_ = 0.0f, from_ = 0.0f, e_ = 1.0f;
};

inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One sample of a periodic wave at `phase` (0..1); `step` is the phase advance per
// sample, which the band-limited corners of saw and square need.
template <Wave W>
inline float Shape(float phase, float step, float duty) {
    if constexpr (W == Wave::Sine) {
        (void)step, (void)duty;
        return SinTurns(phase);
    } else if constexpr (W == Wave::Triangle) {
        (void)step, (void)duty;
        return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    } else if constexpr (W == Wave::Saw) {
        (void)duty;
        return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    } else {
        float shifted = phase + 1.0f - duty;
        if (shifted >= 1.0f) shifted -= 1.0f;
        return (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(shifted, step);
    }
}

// What one sounding of a voice needs, worked out once before its sample loop.
struct Sounding {
    const VoiceRecipe* voice = nullptr;
    float pitch = 1.0f;  // multiplies the voice's frequencies
    float gate = 0.0f;   // seconds
    float gain = 1.0f;
    std::uint32_t seed = 1;
    int rate = 22050;
};

class SweepRun {
public:
    SweepRun(const Sweep& s, float scale, std::size_t glide) : s_(s), scale_(scale), glide_(glide) {}
    float At(std::size_t i) const {
        const float u = glide_ == 0 ? 1.0f : std::min(1.0f, static_cast<float>(i) / static_cast<float>(glide_));
        const float v = s_.exponential && s_.from > 0.0f && s_.to > 0.0f ? s_.from * std::pow(s_.to / s_.from, u)
                                                                          : s_.from + (s_.to - s_.from) * u;
        return v * scale_;
    }

private:
    Sweep s_;
    float scale_;
    std::size_t glide_;
};

constexpr std::size_t kBlock = 64;

// out += in × gain. The pointers never overlap; saying so lets the compiler vectorise
// the loop at -O2 too.
// Written four at a time so that -O2, which leaves plain loops alone, still packs them.
void AddScaled(float* __restrict out, const float* __restrict in, float gain, std::size_t n) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        out[i] += in[i] * gain;
        out[i + 1] += in[i + 1] * gain;
        out[i + 2] += in[i + 2] * gain;
        out[i + 3] += in[i + 3] * gain;
    }
    for (; i < n; ++i) out[i] += in[i] * gain;
}

// Runs a voice's K filters over a block, in series, with their state in locals where
// the compiler keeps it in registers.
template <std::size_t K>
void FilterBlock(std::array<Biquad, 4>& filters, float* x, std::size_t m) {
    std::array<Biquad, K> local;
    for (std::size_t k = 0; k < K; ++k) local[k] = filters[k];
    for (std::size_t i = 0; i < m; ++i) {
        float v = x[i];
        for (std::size_t k = 0; k < K; ++k) v = local[k].Process(v);
        x[i] = v;
    }
    for (std::size_t k = 0; k < K; ++k) filters[k] = local[k];
}

void FilterBlock(std::array<Biquad, 4>& filters, std::size_t count, float* x, std::size_t m) {
    switch (count) {
        case 0: break;
        case 1: FilterBlock<1>(filters, x, m); break;
        case 2: FilterBlock<2>(filters, x, m); break;
        case 3: FilterBlock<3>(filters, x, m); break;
        default: FilterBlock<4>(filters, x, m); break;
    }
}

// Envelope, tremolo and gain on a block, added to the mix.
void Finish(const VoiceRecipe& v, float gain, const float* __restrict x, float* __restrict env, float& tremoloPhase,
            float tremoloStep, float* __restrict out, std::size_t m) {
    if (v.tremoloRate > 0.0f && v.tremoloDepth > 0.0f) {
        const float half = 0.5f * v.tremoloDepth;
        const float p = tremoloPhase;
        const int count = static_cast<int>(m);
        for (int i = 0; i < count; ++i) env[i] *= 1.0f - half - half * SinTurns(p + static_cast<float>(i) * tremoloStep);
        tremoloPhase = Wrap(p + static_cast<float>(m) * tremoloStep);
    }
    std::size_t i = 0;
    for (; i + 4 <= m; i += 4) {
        out[i] += x[i] * env[i] * gain;
        out[i + 1] += x[i + 1] * env[i + 1] * gain;
        out[i + 2] += x[i + 2] * env[i + 2] * gain;
        out[i + 3] += x[i + 3] * env[i + 3] * gain;
    }
    for (; i < m; ++i) out[i] += x[i] * env[i] * gain;
}

template <Wave W>
void RunOscillator(const Sounding& s, Envelope& env, std::size_t n, float* out) {
    const VoiceRecipe& v = *s.voice;
    const float rate = static_cast<float>(s.rate);
    const std::size_t glide = Samples(v.glide >= 0.0f ? v.glide : s.gate, s.rate);
    const float nyquistish = 0.45f * rate;
    const float f0 = std::clamp(v.frequency.from * s.pitch, 1.0f, nyquistish);
    const float f1 = std::clamp(v.frequency.to * s.pitch, 1.0f, nyquistish);
    float step = f0 / rate;
    const bool sweeping = W != Wave::Noise && f0 != f1 && glide > 0;
    const bool exponential = v.frequency.exponential;
    const float ratio = sweeping ? std::pow(f1 / f0, 1.0f / static_cast<float>(glide)) : 1.0f;
    const float delta = sweeping ? (f1 - f0) / rate / static_cast<float>(glide) : 0.0f;

    std::array<Biquad, 4> filters{};
    const std::size_t filterCount = std::min(v.filters.size(), filters.size());
    for (std::size_t k = 0; k < filterCount; ++k) {
        filters[k].Set(v.filters[k].type, v.filters[k].cutoff.from, v.filters[k].q, rate);
    }

    const bool vibrato = v.vibratoRate > 0.0f && v.vibratoCents > 0.0f;
    const float vibratoDepth = std::exp2(v.vibratoCents / 1200.0f) - 1.0f;
    const float vibratoStep = v.vibratoRate / rate;
    const float tremoloStep = v.tremoloRate / rate;
    // Start where the wave crosses zero, so the attack does not begin on a step.
    float phase = W == Wave::Triangle ? 0.25f : (W == Wave::Saw ? 0.5f : 0.0f);
    float vibratoPhase = 0.0f;
    float tremoloPhase = 0.75f;  // starts at the loud end of its swing
    Noise noise(s.seed);

    std::array<float, kBlock> phases{};
    std::array<float, kBlock> steps{};
    std::array<float, kBlock> x{};
    std::array<float, kBlock> e{};
    for (std::size_t base = 0; base < n; base += kBlock) {
        const std::size_t m = std::min(kBlock, n - base);
        if constexpr (W == Wave::Noise) {
            for (std::size_t i = 0; i < m; ++i) x[i] = noise.Signed();
        } else {
            if (!vibrato && !(sweeping && base < glide)) {
                // A steady pitch: every phase of the block at once.
                const int count = static_cast<int>(m);
                for (int i = 0; i < count; ++i) phases[i] = Wrap(phase + static_cast<float>(i) * step);
                std::fill(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(m), step);
                phase = Wrap(phase + static_cast<float>(m) * step);
            } else {
                // Vibrato and sweeps change the step every sample: the steps first (the
                // vibrato all at once), then the phases they add up to.
                const int count = static_cast<int>(m);
                if (vibrato) {
                    for (int i = 0; i < count; ++i) {
                        steps[static_cast<std::size_t>(i)] =
                            1.0f + vibratoDepth * SinTurns(vibratoPhase + static_cast<float>(i) * vibratoStep);
                    }
                    vibratoPhase = Wrap(vibratoPhase + static_cast<float>(m) * vibratoStep);
                } else {
                    std::fill(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(m), 1.0f);
                }
                if (sweeping && base < glide) {
                    for (std::size_t i = 0; i < m; ++i) {
                        steps[i] *= step;
                        if (base + i < glide) step = exponential ? step * ratio : step + delta;
                    }
                } else {
                    for (std::size_t i = 0; i < m; ++i) steps[i] *= step;
                }
                for (std::size_t i = 0; i < m; ++i) {
                    phases[i] = phase;
                    phase += steps[i];
                    phase -= phase >= 1.0f ? 1.0f : 0.0f;
                }
            }
            for (std::size_t i = 0; i < m; ++i) x[i] = Shape<W>(phases[i], steps[i], v.duty);
        }
        for (std::size_t k = 0; k < filterCount; ++k) {
            const Filter& f = v.filters[k];
            // Sweeping cutoffs move once a block: 3 ms steps are far too small to hear.
            if (f.cutoff.moving() && base <= glide + kBlock) {
                filters[k].Set(f.type, SweepRun(f.cutoff, 1.0f, glide).At(base), f.q, rate);
            }
        }
        FilterBlock(filters, filterCount, x.data(), m);
        env.Fill(e.data(), m);
        Finish(v, s.gain, x.data(), e.data(), tremoloPhase, tremoloStep, out + base, m);
    }
}

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line one
// period long, softened a little on every pass. The softening filter is gentler for high
// notes, or they would die within a few periods; the loss per pass is set so that every
// note rings for about as long as `damping` asks.
void RunPluck(const Sounding& s, Envelope& env, std::size_t n, float* out) {
    const VoiceRecipe& v = *s.voice;
    const float rate = static_cast<float>(s.rate);
    const float f = std::clamp(v.frequency.from * s.pitch, 20.0f, 0.45f * rate);
    const float damping = std::clamp(v.damping, 0.0f, 1.0f);
    const float ringSeconds = 3.0f * std::exp(-2.3f * damping);  // to -60 dB
    // Softening y = (1 - k) x + k x_prev loses about f k (1 - k) w^2 / 2 nepers a second
    // at the fundamental (w radians a sample); keep that to 1 / ringSeconds.
    const float w = 2.0f * kPi * f / rate;
    const float loss = std::min(0.25f, 2.0f / (ringSeconds * f * w * w));
    const float k = 0.5f - std::sqrt(0.25f - loss);
    const float loopGain = std::exp(-6.91f / (ringSeconds * f));
    // Loop delay: the line, k samples for the softening, the rest in an all-pass so that
    // every note is in tune.
    const float period = rate / f - k;
    int whole = static_cast<int>(period);
    float frac = period - static_cast<float>(whole);
    if (frac < 0.1f && whole > 2) {
        --whole;
        frac += 1.0f;
    }
    whole = std::max(whole, 2);
    const float allpass = (1.0f - frac) / (1.0f + frac);

    std::vector<float> line(static_cast<std::size_t>(whole));
    Noise noise(s.seed);
    const float brightness = 1.0f - 0.85f * damping;
    float smooth = 0.0f, mean = 0.0f, biggest = 0.0f;
    for (float& x : line) {
        smooth += brightness * (noise.Signed() - smooth);
        x = smooth;
        mean += x;
    }
    mean /= static_cast<float>(line.size());
    for (float& x : line) {
        x -= mean;
        biggest = std::max(biggest, std::fabs(x));
    }
    if (biggest > 0.0f) {
        for (float& x : line) x /= biggest;
    }

    std::size_t at = 0;
    float last = 0.0f, apIn = 0.0f, apOut = 0.0f;
    std::array<float, kBlock> x{};
    std::array<float, kBlock> e{};
    float tremoloPhase = 0.75f;
    for (std::size_t base = 0; base < n; base += kBlock) {
        const std::size_t m = std::min(kBlock, n - base);
        for (std::size_t i = 0; i < m; ++i) {
            const float y = line[at];
            const float averaged = (1.0f - k) * y + k * last;
            last = y;
            apOut = allpass * averaged + apIn - allpass * apOut;
            apIn = averaged;
            line[at] = apOut * loopGain;
            if (++at == line.size()) at = 0;
            x[i] = y;
        }
        env.Fill(e.data(), m);
        Finish(v, s.gain, x.data(), e.data(), tremoloPhase, v.tremoloRate / rate, out + base, m);
    }
}

void Sound(const Sounding& s, float* out, std::size_t room) {
    if (s.gain == 0.0f || room == 0) return;
    Envelope env(*s.voice, Samples(s.gate, s.rate), s.rate);
    const std::size_t n = std::min(env.length(), room);
    switch (s.voice->wave) {
        case Wave::Sine: RunOscillator<Wave::Sine>(s, env, n, out); break;
        case Wave::Triangle: RunOscillator<Wave::Triangle>(s, env, n, out); break;
        case Wave::Square: RunOscillator<Wave::Square>(s, env, n, out); break;
        case Wave::Saw: RunOscillator<Wave::Saw>(s, env, n, out); break;
        case Wave::Noise: RunOscillator<Wave::Noise>(s, env, n, out); break;
        case Wave::Pluck: RunPluck(s, env, n, out); break;
    }
}

// Every sounding of a voice of an effect: once, repeated, or scattered.
void PlaceVoice(const VoiceRecipe& v, std::uint32_t salt, int rate, bool loop, std::vector<float>& mix) {
    const float clipSeconds = static_cast<float>(mix.size()) / static_cast<float>(rate);
    Noise chance(v.seed * 977u + salt);
    const int instances = v.scatterCount > 0 ? v.scatterCount : 1;
    for (int k = 0; k < instances; ++k) {
        float at = v.at, pitch = 1.0f, gain = v.gain, stretch = 1.0f;
        if (v.scatterCount > 0) {
            at = v.scatterFrom + chance.Unit() * (v.scatterTo - v.scatterFrom);
            pitch = std::exp2(chance.Signed() * v.scatterPitch / 12.0f);
            gain *= 1.0f - chance.Unit() * v.scatterGain;
            stretch = std::max(0.05f, 1.0f + chance.Signed() * v.scatterLength);
        }
        float start = at;
        float interval = v.repeatEvery;
        for (int r = 0; r < v.repeatCount; ++r, start += interval, interval *= v.repeatAccel) {
            const std::size_t first = Samples(start, rate);
            if (start < 0.0f || first >= mix.size()) continue;
            Sounding s;
            s.voice = &v;
            s.rate = rate;
            s.pitch = pitch * std::pow(v.repeatPitch, static_cast<float>(r));
            s.gain = gain * std::pow(v.repeatGain, static_cast<float>(r));
            // Held to the end; in a loop, past it, so the crossfade never meets a release.
            const float toEnd = clipSeconds - start - (loop ? -v.release : v.release);
            s.gate = v.length >= 0.0f ? v.length * stretch : std::max(0.0f, toEnd);
            s.seed = v.seed * 7919u + salt * 131u + static_cast<std::uint32_t>(k) * 31u + static_cast<std::uint32_t>(r);
            Sound(s, mix.data() + first, mix.size() - first);
        }
    }
}

// A tune. Each distinct (instrument, pitch, length) note is rendered once and mixed in
// wherever the score plays it; notes struck together with the same length and weight (a
// pad's chord) are summed once per distinct chord and mixed as one.
class NotePlayer {
public:
    NotePlayer(const SoundRecipe& r, std::vector<float>& mix) : r_(r), mix_(mix) {}

    // Mixes in the next note, or chord of notes struck together; false when the score is
    // done.
    bool PlayNext() {
        const std::vector<NoteEvent>& notes = r_.notes;
        if (next_ >= notes.size()) return false;
        const std::size_t i = next_;
        std::size_t j = i + 1;
        while (j < notes.size() && Together(notes[i], notes[j])) ++j;
        const NoteEvent& first = notes[i];
        if (first.instrument >= 0 && static_cast<std::size_t>(first.instrument) < r_.instruments.size()) {
            const std::vector<float>& sound = j - i == 1 ? Tone(first) : Chord(i, j);
            const std::size_t at = Samples(first.at, r_.sampleRate);
            if (at < mix_.size()) {
                const float gain = first.gain * r_.instruments[static_cast<std::size_t>(first.instrument)].gain;
                AddScaled(mix_.data() + at, sound.data(), gain, std::min(sound.size(), mix_.size() - at));
            }
        }
        next_ = j;
        return next_ < notes.size();
    }

private:
    static bool Together(const NoteEvent& a, const NoteEvent& b) {
        return a.instrument == b.instrument && a.at == b.at && a.gate == b.gate && a.gain == b.gain;
    }

    const std::vector<float>& Tone(const NoteEvent& note) {
        auto [it, fresh] = tones_.try_emplace({note.instrument, note.frequency, note.gate});
        std::vector<float>& sound = it->second;
        if (!fresh) return sound;
        const int rate = r_.sampleRate;
        const Instrument& instrument = r_.instruments[static_cast<std::size_t>(note.instrument)];
        std::size_t length = 0;
        for (const VoiceRecipe& v : instrument.voices) {
            const float gate = v.length >= 0.0f ? v.length : note.gate;
            length = std::max(length, Samples(v.at + gate + v.release, rate) + 1);
        }
        sound.assign(length, 0.0f);
        std::uint32_t seed = static_cast<std::uint32_t>(tones_.size()) * 2246822519u;
        for (const VoiceRecipe& v : instrument.voices) {
            Sounding s;
            s.voice = &v;
            s.rate = rate;
            s.pitch = v.relative ? note.frequency : 1.0f;
            s.gate = v.length >= 0.0f ? v.length : note.gate;
            s.gain = v.gain;
            s.seed = v.seed + ++seed;
            const std::size_t first = Samples(v.at, rate);
            if (first < sound.size()) Sound(s, sound.data() + first, sound.size() - first);
        }
        return sound;
    }

    const std::vector<float>& Chord(std::size_t from, std::size_t to) {
        std::vector<float> key{static_cast<float>(r_.notes[from].instrument), r_.notes[from].gate};
        for (std::size_t k = from; k < to; ++k) key.push_back(r_.notes[k].frequency);
        auto [it, fresh] = chords_.try_emplace(std::move(key));
        std::vector<float>& sum = it->second;
        if (!fresh) return sum;
        for (std::size_t k = from; k < to; ++k) {
            const std::vector<float>& tone = Tone(r_.notes[k]);
            if (sum.size() < tone.size()) sum.resize(tone.size(), 0.0f);
            AddScaled(sum.data(), tone.data(), 1.0f, tone.size());
        }
        return sum;
    }

    const SoundRecipe& r_;
    std::vector<float>& mix_;
    std::size_t next_ = 0;
    std::map<std::tuple<int, float, float>, std::vector<float>> tones_;
    std::map<std::vector<float>, std::vector<float>> chords_;
};

}  // namespace

float Synthesizer::Limit(float x) {
    if (!(x == x)) return 0.0f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    constexpr float room = kCeiling - kKnee;
    const float bent = std::min(kCeiling, kKnee + room * std::tanh((a - kKnee) / room));
    return std::copysign(bent, x);
}

namespace {

// The finishing passes go over the mix a slice at a time; a slice is a multiple of the
// riding block, a fraction of a millisecond of work.
constexpr std::size_t kSlice = 512 * kBlock;

// A coroutine that stops after each slice of work: the finishing of a long clip spread
// over as many calls as the frame's time allows.
class Slices {
public:
    struct promise_type {
        Slices get_return_object() { return Slices(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        coro::suspend_always yield_value(int) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Slices() = default;
    explicit Slices(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    Slices(Slices&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Slices& operator=(Slices&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Slices(const Slices&) = delete;
    Slices& operator=(const Slices&) = delete;
    ~Slices() {
        if (handle_) handle_.destroy();
    }

    // Runs the next slice; false once the work is done.
    bool Resume() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        return !handle_.done();
    }

private:
    coro::coroutine_handle<promise_type> handle_;
};

// Four running sums, so that the additions do not wait on each other.
double SumSquares(const float* x, std::size_t n) {
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        a += static_cast<double>(x[i]) * x[i];
        b += static_cast<double>(x[i + 1]) * x[i + 1];
        c += static_cast<double>(x[i + 2]) * x[i + 2];
        d += static_cast<double>(x[i + 3]) * x[i + 3];
    }
    for (; i < n; ++i) a += static_cast<double>(x[i]) * x[i];
    return a + b + c + d;
}

// The sum of squares the samples would have scaled by `scale` and passed through the
// limiter.
double LimitedSumSquares(const float* x, std::size_t n, float scale) {
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        float y = x[i] * scale;
        if (!(std::fabs(y) <= kKnee)) y = Synthesizer::Limit(y);
        sum += static_cast<double>(y) * y;
    }
    return sum;
}

// The largest magnitude, read from the bits so that the loop vectorises.
float Biggest(const float* x, std::size_t n) {
    std::uint32_t biggestBits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t u = 0;
        std::memcpy(&u, &x[i], sizeof u);
        u &= 0x7FFFFFFFu;
        biggestBits = u > biggestBits ? u : biggestBits;
    }
    float biggest = 0.0f;
    std::memcpy(&biggest, &biggestBits, sizeof biggest);
    return biggest;
}

// Everything after the voices and notes: the loop's crossfade, the fades, the levelling
// and the limiter, stopping after every slice of samples.
//
// Levelling to a loudness: without the limiter the RMS scales exactly; where the limiter
// bends the loudest samples, a few rounds of correction find the factor. With a crest,
// the peaks above it are first ridden down smoothly: the gain is worked out per block of
// kBlock samples from the block's peak, falls at once, recovers over about 80 ms, and
// moves linearly across each block, never above what the block itself allows, so no
// sample ends above the ceiling and no step is heard. Riding lowers the loudness a
// little and levelling again raises the peaks a little; two turns settle both.
Slices Finishing(std::vector<float>& mix, const SoundRecipe& r, int rate, std::size_t body) {
    if (body == 0) co_return;
    if (mix.size() > body) {
        // Equal power, as the two ends are unrelated noise more often than not. The first
        // sample is the one that followed the last in the render, so the loop joins where
        // the sound itself was continuous.
        const std::size_t crossfade = mix.size() - body;
        const float step = 0.5f * kPi / static_cast<float>(crossfade);
        for (std::size_t i = 0; i < crossfade; ++i) {
            const float w = step * static_cast<float>(i);
            mix[i] = mix[i] * std::sin(w) + mix[body + i] * std::cos(w);
        }
        mix.resize(body);
    }
    const std::size_t n = mix.size();

    // The fades come before the levelling, so that the loudness is that of the clip as
    // it is heard; the limiter keeps silence silent.
    if (!r.loop) {
        const std::size_t in = std::min(Samples(r.fadeIn, rate), n / 2);
        const std::size_t out = std::min(Samples(r.fadeOut, rate), n / 2);
        for (std::size_t i = 0; i < in; ++i) {
            mix[i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(in));
        }
        for (std::size_t i = 0; i < out; ++i) {
            mix[n - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(out));
        }
    }

    const auto biggestOf = [&](float& out) -> Slices {
        out = 0.0f;
        for (std::size_t at = 0; at < n; at += kSlice) {
            out = std::max(out, Biggest(mix.data() + at, std::min(kSlice, n - at)));
            co_yield 0;
        }
    };
    const auto rmsOf = [&](float scale, bool limited, double& out) -> Slices {
        double sum = 0.0;
        for (std::size_t at = 0; at < n; at += kSlice) {
            const std::size_t m = std::min(kSlice, n - at);
            sum += limited ? LimitedSumSquares(mix.data() + at, m, scale) : SumSquares(mix.data() + at, m);
            co_yield 0;
        }
        out = n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n)) * (limited ? 1.0 : std::fabs(scale));
    };
    const auto scaleBy = [&](float k) -> Slices {
        for (std::size_t at = 0; at < n; at += kSlice) {
            const std::size_t end = std::min(n, at + kSlice);
            for (std::size_t i = at; i < end; ++i) mix[i] *= k;
            co_yield 0;
        }
    };
    const auto ride = [&](float ceiling) -> Slices {
        const std::size_t blocks = (n + kBlock - 1) / kBlock;
        if (blocks == 0) co_return;
        const float release = std::exp(-static_cast<float>(kBlock) / (0.08f * static_cast<float>(rate)));
        std::vector<float> gain(blocks + 1, 1.0f);
        float envelope = 0.0f;
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t start = b * kBlock;
            envelope = std::max(Biggest(mix.data() + start, std::min(kBlock, n - start)), envelope * release);
            gain[b] = envelope > ceiling ? ceiling / envelope : 1.0f;
            if ((b + 1) % (kSlice / kBlock) == 0) co_yield 0;
        }
        gain[blocks] = gain[blocks - 1];
        // At a block's start the gain is the lower of its own and its neighbour's before,
        // so the ramp into a loud block is over before the block begins.
        float before = gain[0];
        for (std::size_t b = 0; b < blocks; ++b) {
            const float from = std::min(before, gain[b]);
            const float to = std::min(gain[b], gain[b + 1]);
            before = gain[b];
            if (from != 1.0f || to != 1.0f) {
                const std::size_t start = b * kBlock, end = std::min(n, start + kBlock);
                const float step = (to - from) / static_cast<float>(kBlock);
                for (std::size_t i = start; i < end; ++i) mix[i] *= from + step * static_cast<float>(i - start);
            }
            if ((b + 1) % (kSlice / kBlock) == 0) co_yield 0;
        }
    };

    float biggest = 0.0f;
    for (Slices s = biggestOf(biggest); s.Resume();) co_yield 0;
    if (!std::isfinite(biggest)) biggest = 1e30f;  // a NaN or infinity somewhere: the limiter sorts it out

    float scale = r.gain;
    if (r.loudness < 0.0f && biggest > 0.0f && biggest < 1e30f) {
        const double target = std::pow(10.0, static_cast<double>(r.loudness) / 20.0);
        double rms = 0.0;
        if (r.crest > 0.0f) {
            const float ceiling = static_cast<float>(target * std::pow(10.0, static_cast<double>(r.crest) / 20.0));
            for (int turn = 0; turn < 2; ++turn) {
                for (Slices s = rmsOf(1.0f, false, rms); s.Resume();) co_yield 0;
                if (!(rms > 0.0)) break;
                for (Slices s = scaleBy(static_cast<float>(target / rms)); s.Resume();) co_yield 0;
                for (Slices s = ride(ceiling); s.Resume();) co_yield 0;
            }
            for (Slices s = biggestOf(biggest); s.Resume();) co_yield 0;
        }
        for (Slices s = rmsOf(1.0f, false, rms); s.Resume();) co_yield 0;
        scale = rms > 0.0 ? static_cast<float>(target / rms) : 1.0f;
        for (int round = 0; round < 4 && biggest * scale > kKnee; ++round) {
            double limited = 0.0;
            for (Slices s = rmsOf(scale, true, limited); s.Resume();) co_yield 0;
            if (!(limited > 0.0) || std::fabs(20.0 * std::log10(limited / target)) < 0.05) break;
            scale = static_cast<float>(scale * (target / limited));
        }
    } else if (r.peak > 0.0f && biggest > 0.0f) {
        scale *= r.peak / biggest;
    }
    // Most clips are levelled below the knee and never need the curve.
    const bool bends = biggest * scale > kKnee;
    for (std::size_t at = 0; at < n; at += kSlice) {
        const std::size_t end = std::min(n, at + kSlice);
        for (std::size_t i = at; i < end; ++i) mix[i] *= scale;
        if (bends) {
            for (std::size_t i = at; i < end; ++i) {
                if (!(std::fabs(mix[i]) <= kKnee)) mix[i] = Synthesizer::Limit(mix[i]);
            }
        }
        co_yield 0;
    }
}

}  // namespace

struct Synthesizer::Job::State {
    explicit State(SoundRecipe r) : recipe(std::move(r)), notes(recipe, mix) {
        rate = recipe.sampleRate > 0 ? recipe.sampleRate : 22050;
        body = Samples(recipe.length, rate);
    }

    // One voice of an effect (with all its repeats and scattered instances) or one note
    // of a tune; false when nothing is left. The mix is made with the first piece, so a
    // job waiting for its turn holds no memory for it.
    bool Piece() {
        if (body == 0) return false;
        if (mix.empty()) {
            const std::size_t crossfade = recipe.loop ? std::min(Samples(recipe.crossfade, rate), body) : 0;
            mix.assign(body + crossfade, 0.0f);
        }
        if (voice < recipe.voices.size()) {
            PlaceVoice(recipe.voices[voice], static_cast<std::uint32_t>(voice + 1), rate, recipe.loop, mix);
            ++voice;
            return voice < recipe.voices.size() || !recipe.notes.empty();
        }
        return notes.PlayNext();
    }

    // The next piece, or once the pieces are done the next slice of the finishing;
    // false when all is done.
    bool Next() {
        if (!finishing) {
            if (Piece()) return true;
            finishing = true;
            finish = Finishing(mix, recipe, rate, body);
        }
        return finish.Resume();
    }

    SoundRecipe recipe;
    std::vector<float> mix;
    NotePlayer notes;
    int rate = 22050;
    std::size_t body = 0;
    std::size_t voice = 0;
    bool more = true;
    bool finishing = false;
    Slices finish;
};

Synthesizer::Job::Job(SoundRecipe recipe) : state_(std::make_unique<State>(std::move(recipe))) {
    state_->more = state_->body > 0;
}

Synthesizer::Job::~Job() = default;
Synthesizer::Job::Job(Job&&) noexcept = default;
Synthesizer::Job& Synthesizer::Job::operator=(Job&&) noexcept = default;

const std::string& Synthesizer::Job::name() const { return state_->recipe.name; }

bool Synthesizer::Job::Step(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        state_->more = state_->Next();
    } while (state_->more && std::chrono::steady_clock::now() < until);
    return state_->more;
}

std::vector<float> Synthesizer::Job::FinishSamples() {
    State& st = *state_;
    while (st.more) st.more = st.Next();
    return std::move(st.mix);
}

AudioClip Synthesizer::Job::Finish() {
    std::string clipName = state_->recipe.name;
    const int rate = state_->recipe.sampleRate;
    return AudioClip::FromFloats(std::move(clipName), rate, FinishSamples());
}

std::vector<float> Synthesizer::RenderSamples(const SoundRecipe& r) { return Job(r).FinishSamples(); }

AudioClip Synthesizer::Render(const SoundRecipe& recipe) {
    return AudioClip::FromFloats(recipe.name, recipe.sampleRate, RenderSamples(recipe));
}

}  // namespace engine
