#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"

using namespace engine;

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

VoiceRecipe Tone(Wave wave, float from, float to) {
    VoiceRecipe v;
    v.wave = wave;
    v.frequency = {from, to, true};
    v.attack = 0.001f;
    v.release = 0.001f;
    return v;
}

SoundRecipe Effect(float seconds, std::vector<VoiceRecipe> voices) {
    SoundRecipe r;
    r.name = "Test";
    r.sampleRate = kRate;
    r.length = seconds;
    r.voices = std::move(voices);
    r.fadeIn = 0.0f;
    r.fadeOut = 0.0f;
    return r;
}

// Upward zero crossings between two times: the frequency of a clean tone, counted.
int Crossings(const std::vector<float>& x, float from, float to) {
    int n = 0;
    const auto a = static_cast<std::size_t>(from * kRate), b = std::min(x.size(), static_cast<std::size_t>(to * kRate));
    for (std::size_t i = a + 1; i < b; ++i) n += x[i - 1] < 0.0f && x[i] >= 0.0f;
    return n;
}

float Rms(const std::vector<float>& x, float from, float to) {
    const auto a = static_cast<std::size_t>(from * kRate), b = std::min(x.size(), static_cast<std::size_t>(to * kRate));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(x[i]) * x[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

float Peak(const std::vector<float>& x) {
    float p = 0.0f;
    for (const float s : x) p = std::max(p, std::fabs(s));
    return p;
}

// The largest step between neighbours, and the step across the loop's join.
float LargestStep(const std::vector<float>& x) {
    float m = 0.0f;
    for (std::size_t i = 1; i < x.size(); ++i) m = std::max(m, std::fabs(x[i] - x[i - 1]));
    return m;
}

TEST(Synthesizer, SineIsInTuneAndTrueToShape) {
    SoundRecipe r = Effect(1.0f, {Tone(Wave::Sine, 1000.0f, 1000.0f)});
    r.voices[0].gain = 0.5f;
    const std::vector<float> x = Synthesizer::RenderSamples(r);
    ASSERT_EQ(x.size(), static_cast<std::size_t>(kRate));
    EXPECT_NEAR(Crossings(x, 0.0f, 1.0f), 1000, 1);
    // Away from the attack the samples are the sine itself.
    float worst = 0.0f;
    for (std::size_t i = 1000; i < 20000; ++i) {
        const double expected = 0.5 * std::sin(kTwoPi * 1000.0 * static_cast<double>(i) / kRate);
        worst = std::max(worst, static_cast<float>(std::fabs(x[i] - expected)));
    }
    EXPECT_LT(worst, 2e-3f);
}

// The period, in samples, that the signal best repeats at between 0.1 and 0.4 s.
int Period(const std::vector<float>& x, int shortest, int longest) {
    int best = 0;
    double bestScore = -1.0;
    for (int lag = shortest; lag <= longest; ++lag) {
        double score = 0.0;
        for (std::size_t i = kRate / 10; i < static_cast<std::size_t>(kRate * 4 / 10); ++i) {
            score += static_cast<double>(x[i]) * x[i + static_cast<std::size_t>(lag)];
        }
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

TEST(Synthesizer, PeriodicWavesKeepTheirPitch) {
    for (const Wave w : {Wave::Triangle, Wave::Square, Wave::Saw, Wave::Pluck}) {
        SoundRecipe r = Effect(0.5f, {Tone(w, 441.0f, 441.0f)});
        r.voices[0].gain = 0.3f;
        const std::vector<float> x = Synthesizer::RenderSamples(r);
        EXPECT_EQ(Period(x, 30, 80), 50) << static_cast<int>(w);  // 22050 / 441
    }
    // A high string stays in tune too: its period is not a whole number of samples.
    SoundRecipe high = Effect(0.5f, {Tone(Wave::Pluck, 1568.0f, 1568.0f)});
    const std::vector<float> x = Synthesizer::RenderSamples(high);
    EXPECT_NEAR(Crossings(x, 0.1f, 0.4f) / 0.3f, 1568.0f, 25.0f);
}

TEST(Synthesizer, ExponentialSweepMovesFromStartToEndPitch) {
    SoundRecipe r = Effect(1.0f, {Tone(Wave::Sine, 500.0f, 1000.0f)});
    const std::vector<float> x = Synthesizer::RenderSamples(r);
    // Halfway through an exponential sweep the pitch is the geometric mean.
    EXPECT_NEAR(Crossings(x, 0.0f, 0.1f), 52, 2);       // ~518 Hz on average over the first tenth
    EXPECT_NEAR(Crossings(x, 0.45f, 0.55f), 71, 2);     // ~707 Hz
    EXPECT_NEAR(Crossings(x, 0.9f, 1.0f), 97, 2);       // ~966 Hz

    r.voices[0].frequency.exponential = false;
    const std::vector<float> linear = Synthesizer::RenderSamples(r);
    EXPECT_NEAR(Crossings(linear, 0.45f, 0.55f), 75, 2);  // the arithmetic mean
}

TEST(Synthesizer, EnvelopeRisesDecaysHoldsAndReleasesToSilence) {
    VoiceRecipe v = Tone(Wave::Sine, 1000.0f, 1000.0f);
    v.attack = 0.1f;
    v.decay = 0.1f;
    v.sustain = 0.5f;
    v.release = 0.2f;
    v.length = 0.5f;
    SoundRecipe r = Effect(1.0f, {v});
    const std::vector<float> x = Synthesizer::RenderSamples(r);
    const float sine = 1.0f / std::sqrt(2.0f);  // RMS of a unit sine
    EXPECT_NEAR(Rms(x, 0.04f, 0.06f) / sine, 0.5f, 0.05f);   // halfway up the attack
    EXPECT_NEAR(Rms(x, 0.096f, 0.102f) / sine, 1.0f, 0.05f); // the top
    EXPECT_NEAR(Rms(x, 0.3f, 0.5f) / sine, 0.5f, 0.02f);     // sustained
    EXPECT_LT(Rms(x, 0.6f, 0.65f) / sine, 0.1f);             // well into the release
    EXPECT_EQ(Rms(x, 0.71f, 1.0f), 0.0f);                    // over
}

TEST(Synthesizer, FiltersKeepTheirBandAndTheirSweepMoves) {
    VoiceRecipe noise = Tone(Wave::Noise, 440.0f, 440.0f);
    noise.filters.push_back({Filter::Type::LowPass, {400.0f, 400.0f, true}, 0.707f});
    VoiceRecipe high = Tone(Wave::Noise, 440.0f, 440.0f);
    high.filters.push_back({Filter::Type::HighPass, {6000.0f, 6000.0f, true}, 0.707f});
    const std::vector<float> low = Synthesizer::RenderSamples(Effect(0.5f, {noise}));
    const std::vector<float> hi = Synthesizer::RenderSamples(Effect(0.5f, {high}));
    // Neighbouring samples of low-passed noise hardly differ; of high-passed noise they
    // jump about more than the signal itself.
    const auto roughness = [](const std::vector<float>& x) {
        double d = 0.0, s = 0.0;
        for (std::size_t i = 1; i < x.size(); ++i) {
            d += std::fabs(x[i] - x[i - 1]);
            s += std::fabs(x[i]);
        }
        return d / s;
    };
    EXPECT_LT(roughness(low), 0.2);
    EXPECT_GT(roughness(hi), 1.2);

    // A band-pass sweeping from 300 Hz to 3 kHz lets through rougher noise at the end.
    VoiceRecipe sweep = Tone(Wave::Noise, 440.0f, 440.0f);
    sweep.filters.push_back({Filter::Type::BandPass, {300.0f, 3000.0f, true}, 4.0f});
    const std::vector<float> x = Synthesizer::RenderSamples(Effect(1.0f, {sweep}));
    const std::vector<float> head(x.begin() + 1000, x.begin() + 3000), tail(x.end() - 3000, x.end() - 1000);
    EXPECT_GT(roughness(tail), 3.0 * roughness(head));
}

TEST(Synthesizer, RepeatsAndScatterPlaceTheirSoundings) {
    VoiceRecipe blip = Tone(Wave::Sine, 1000.0f, 1000.0f);
    blip.length = 0.02f;
    blip.repeatCount = 3;
    blip.repeatEvery = 0.2f;
    blip.repeatAccel = 0.5f;  // at 0, 0.2, 0.3
    const std::vector<float> x = Synthesizer::RenderSamples(Effect(0.5f, {blip}));
    for (const float at : {0.0f, 0.2f, 0.3f}) EXPECT_GT(Rms(x, at + 0.005f, at + 0.015f), 0.5f) << at;
    for (const float gap : {0.1f, 0.25f, 0.4f}) EXPECT_EQ(Rms(x, gap, gap + 0.03f), 0.0f) << gap;

    VoiceRecipe drop = blip;
    drop.repeatCount = 1;
    drop.scatterCount = 40;
    drop.scatterFrom = 0.5f;
    drop.scatterTo = 0.9f;
    const std::vector<float> scattered = Synthesizer::RenderSamples(Effect(1.0f, {drop}));
    EXPECT_EQ(Rms(scattered, 0.0f, 0.5f), 0.0f);
    EXPECT_GT(Rms(scattered, 0.5f, 0.95f), 0.1f);
    EXPECT_EQ(Rms(scattered, 0.95f, 1.0f), 0.0f);
    // The same recipe makes the same sound every time.
    EXPECT_EQ(scattered, Synthesizer::RenderSamples(Effect(1.0f, {drop})));
}

TEST(Synthesizer, LimiterNeverLetsTheMixReachTheCeiling) {
    struct Case {
        float in;
        float low, high;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {{0.0f, 0.0f, 0.0f},     {0.5f, 0.5f, 0.5f},   {-0.75f, -0.75f, -0.75f},
                          {0.8f, 0.79f, 0.8f},    {1.0f, 0.9f, 0.97f},  {-3.0f, -0.97f, -0.96f},
                          {1e9f, 0.96f, 0.97f},   {inf, 0.96f, 0.97f},  {nan, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        const float y = Synthesizer::Limit(c.in);
        EXPECT_GE(y, c.low) << c.in;
        EXPECT_LE(y, c.high) << c.in;
    }
    // Rising input never gives falling output.
    float last = 0.0f;
    for (float x = 0.0f; x < 4.0f; x += 0.01f) {
        EXPECT_GE(Synthesizer::Limit(x), last);
        last = Synthesizer::Limit(x);
    }

    SoundRecipe loud = Effect(0.3f, {Tone(Wave::Square, 200.0f, 200.0f)});
    loud.gain = 40.0f;
    EXPECT_LE(Peak(Synthesizer::RenderSamples(loud)), Synthesizer::kCeiling);
    EXPECT_LE(Synthesizer::Render(loud).peak(), 0.98f);
}

TEST(Synthesizer, PeakLevelsTheMixAndFadesSilenceBothEnds) {
    SoundRecipe r = Effect(0.2f, {Tone(Wave::Saw, 300.0f, 300.0f)});
    r.peak = 0.4f;
    r.fadeIn = 0.005f;
    r.fadeOut = 0.01f;
    const std::vector<float> x = Synthesizer::RenderSamples(r);
    EXPECT_NEAR(Peak(x), 0.4f, 1e-4f);
    EXPECT_EQ(x.front(), 0.0f);
    EXPECT_EQ(x.back(), 0.0f);
    EXPECT_LT(std::fabs(x[20]), 0.05f);  // still fading in
}

double Db(double x) { return 20.0 * std::log10(x); }

TEST(Synthesizer, LoudnessLevelsTheFinishedClipEvenWhereTheLimiterBends) {
    // A steady hum with loud clicks on it: levelled quietly the limiter stays out of it,
    // levelled loudly the clicks reach the knee and the level is still the one asked for.
    VoiceRecipe hum = Tone(Wave::Sine, 220.0f, 220.0f);
    VoiceRecipe click;
    click.wave = Wave::Noise;
    click.length = 0.004f;
    click.gain = 6.0f;
    click.repeatCount = 8;
    click.repeatEvery = 0.12f;
    for (const float loudness : {-30.0f, -9.0f}) {
        SoundRecipe r = Effect(1.0f, {hum, click});
        r.loudness = loudness;
        r.gain = 3.0f;  // a loudness replaces the gain
        const std::vector<float> x = Synthesizer::RenderSamples(r);
        EXPECT_NEAR(Db(Rms(x, 0.0f, 1.0f)), loudness, 0.1) << loudness;
        EXPECT_LE(Peak(x), Synthesizer::kCeiling);
    }
}

TEST(Synthesizer, CrestRidesThePeaksDownWithoutAStep) {
    // A soft pad with loud plucks: 22 dB from peak to level, ridden down to 12.
    VoiceRecipe pad = Tone(Wave::Triangle, 196.0f, 196.0f);
    VoiceRecipe pluck;
    pluck.wave = Wave::Pluck;
    pluck.frequency = {392.0f, 392.0f, true};
    pluck.length = 0.3f;
    pluck.gain = 8.0f;
    pluck.repeatCount = 4;
    pluck.repeatEvery = 0.5f;
    SoundRecipe r = Effect(2.0f, {pad, pluck});
    r.loudness = -20.0f;
    const std::vector<float> free = Synthesizer::RenderSamples(r);
    ASSERT_GT(Db(Peak(free)) - Db(Rms(free, 0.0f, 2.0f)), 15.0);

    r.crest = 12.0f;
    const std::vector<float> x = Synthesizer::RenderSamples(r);
    EXPECT_NEAR(Db(Rms(x, 0.0f, 2.0f)), -20.0, 0.1);
    EXPECT_LE(Db(Peak(x)), -20.0 + 12.0 + 0.3);
    // The gain moves across blocks rather than jumping: no sample-to-sample step is
    // bigger than the loudest one the free mix had, scaled as the ride scaled its peak.
    EXPECT_LE(LargestStep(x), LargestStep(free) * Peak(x) / Peak(free) * 1.5f);
}

TEST(Synthesizer, AJobMadeInSlicesEqualsTheWholeRender) {
    // Ten seconds, levelled with a crest: one piece per voice, then the finishing passes
    // a slice of samples at a time.
    SoundRecipe r = Effect(10.0f, {Tone(Wave::Saw, 300.0f, 600.0f), Tone(Wave::Square, 150.0f, 150.0f)});
    r.loudness = -18.0f;
    r.crest = 6.0f;
    Synthesizer::Job job(r);
    int steps = 1;
    while (job.Step(0.0)) ++steps;
    EXPECT_GT(steps, 2 + 7 * 6);  // each of the seven or more passes takes several slices
    EXPECT_EQ(job.FinishSamples(), Synthesizer::RenderSamples(r));
}

TEST(Synthesizer, LoopCrossfadeJoinsTheEndToTheStart) {
    // 1 s of a tone that does not fit the loop a whole number of times, over a swell
    // that is loud where the loop ends.
    VoiceRecipe tone = Tone(Wave::Sine, 441.25f, 441.25f);
    tone.tremoloRate = 0.25f;
    tone.tremoloDepth = 0.8f;
    SoundRecipe r = Effect(1.0f, {tone});
    r.loop = true;
    r.crossfade = 0.1f;
    const std::vector<float> x = Synthesizer::RenderSamples(r);
    ASSERT_EQ(x.size(), static_cast<std::size_t>(kRate));
    EXPECT_LE(std::fabs(x.front() - x.back()), LargestStep(x));
    EXPECT_NEAR(Rms(x, 0.0f, 0.02f), Rms(x, 0.98f, 1.0f), 0.1f * Rms(x, 0.0f, 1.0f));

    // Without the crossfade the same tone jumps at the join.
    r.crossfade = 0.0f;
    const std::vector<float> raw = Synthesizer::RenderSamples(r);
    EXPECT_GT(std::fabs(raw.front() - raw.back()), 3.0f * LargestStep(raw));
}

TEST(Synthesizer, NotesOfATuneSoundAtTheirTimesAndPitches) {
    SoundRecipe r;
    r.name = "Tune";
    r.sampleRate = kRate;
    r.length = 2.0f;
    r.fadeIn = r.fadeOut = 0.0f;
    Instrument lead;
    VoiceRecipe v = Tone(Wave::Sine, 1.0f, 1.0f);
    v.relative = true;
    lead.voices.push_back(v);
    r.instruments.push_back(lead);
    r.notes = {{0, 0.0f, 0.4f, 440.0f, 0.5f}, {0, 1.0f, 0.4f, 880.0f, 0.5f}, {0, 1.5f, 0.4f, 440.0f, 0.25f}};
    const std::vector<float> x = Synthesizer::RenderSamples(r);
    EXPECT_NEAR(Crossings(x, 0.05f, 0.35f), 132, 2);
    EXPECT_NEAR(Crossings(x, 1.05f, 1.35f), 264, 2);
    EXPECT_EQ(Rms(x, 0.45f, 0.95f), 0.0f);
    EXPECT_NEAR(Rms(x, 1.55f, 1.85f), 0.5f * Rms(x, 0.05f, 0.35f), 1e-3f);  // the same note, half as loud
}

}  // namespace
