// engine/audio/Synthesizer.h — turns a SoundRecipe into a clip.
//
// Every sound of the game is made here at start-up, so it has to be quick: oscillators
// read a sine table or run a few multiply-adds per sample, envelopes and sweeps advance
// incrementally, and a tune renders each distinct note of each instrument once and mixes
// copies of it wherever the score repeats it.
//
// After the voices are mixed: a loop's tail is crossfaded into its head, the mix is
// scaled (`peak`, then `gain`), a soft limiter rounds off anything above 0.75 so nothing
// ever reaches the 0.97 ceiling, and clips that do not loop get short fades at both ends
// so they start and stop without a click.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class Synthesizer {
public:
    static constexpr float kCeiling = 0.97f;

    static AudioClip Render(const SoundRecipe& recipe);
    // The finished samples, before they are turned into 16 bits.
    static std::vector<float> RenderSamples(const SoundRecipe& recipe);
    // The soft limiter: unchanged up to the knee, then bending towards kCeiling.
    static float Limit(float x);
};

}  // namespace engine
