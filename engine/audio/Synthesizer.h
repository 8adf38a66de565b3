// engine/audio/Synthesizer.h — turns a SoundRecipe into a clip.
//
// Every sound of the game is made here at start-up, so it has to be quick: oscillators
// read a sine table or run a few multiply-adds per sample, envelopes and sweeps advance
// incrementally, and a tune renders each distinct note of each instrument once and mixes
// copies of it wherever the score repeats it.
//
// After the voices are mixed: a loop's tail is crossfaded into its head, clips that do
// not loop get short fades at both ends so they start and stop without a click, the mix
// is levelled (to its `loudness`, or by `peak` and `gain`), and a soft limiter rounds off
// anything above 0.75 so nothing ever reaches the 0.97 ceiling.
//
// A long clip can also be made a piece at a time (a Job), so that a single-threaded
// program spreads a tune over frames instead of stopping for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class Synthesizer {
public:
    static constexpr float kCeiling = 0.97f;

    // A clip in the making. Each piece is one voice of an effect, with its repeats and
    // scattered instances, or one note (or chord) of a tune: a few milliseconds at most.
    class Job {
    public:
        explicit Job(SoundRecipe recipe);
        ~Job();
        Job(Job&&) noexcept;
        Job& operator=(Job&&) noexcept;

        const std::string& name() const;
        // Renders pieces for about `seconds` (at least one piece); false once only the
        // finish is left.
        bool Step(double seconds);
        // Renders what is left and finishes the mix. The job is used up.
        std::vector<float> FinishSamples();
        AudioClip Finish();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };

    static AudioClip Render(const SoundRecipe& recipe);
    // The finished samples, before they are turned into 16 bits.
    static std::vector<float> RenderSamples(const SoundRecipe& recipe);
    // The soft limiter: unchanged up to the knee, then bending towards kCeiling.
    static float Limit(float x);
};

}  // namespace engine
