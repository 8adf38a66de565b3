// engine/audio/SoundRecipeReader.h — reads one entry of content/sounds.json.
//
// An entry is an object with a "name", either "voices" (an effect or ambience) or
// "music" (a tune and its score), and the finishing touches shared by both: "length",
// "loudness" (the finished clip's RMS in dB, -60 to -3) or else "gain" and "peak", "loop",
// "crossfade", "fadeIn", "fadeOut", "sampleRate" and "about" (a note for whoever edits
// the file). Everything the reader cannot use — a wrong type, a
// number out of range, an unknown member (a typo would otherwise go unnoticed), a score
// that does not add up — is a problem; an entry with problems is not played as written.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class JsonReader;

class SoundRecipeReader {
public:
    // Reads the entry `entry` stands on into `recipe`, with `sampleRate` unless the entry
    // names its own. Returns false when anything was wrong, with one text per problem;
    // `recipe.name` and `recipe.length` are still filled in as far as they could be read,
    // so the caller can put silence of the right length in its place.
    // An entry that sets none of "loudness", "peak" and "gain" gets the target of its kind
    // from `targets`.
    static bool Read(JsonReader& entry, int sampleRate, const LoudnessTargets& targets, SoundRecipe& recipe,
                     std::vector<std::string>& problems);

    // How long silence standing in for a broken entry lasts when even its length is unknown.
    static float FallbackLength(bool music, bool loop);
};

}  // namespace engine
