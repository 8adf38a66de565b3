// engine/audio/SoundRecipe.h — how one clip is made, as read from content/sounds.json.
//
// A clip is a mix of voices. A voice is one oscillator (or noise, or a plucked string)
// with a pitch sweep, an ADSR envelope, optional filters with their own sweep, vibrato
// and tremolo, and it may sound several times (repeated at a fixed interval, or scattered
// at random over a stretch of the clip: raindrops, splashes, cicadas). Music is the same
// thing at length: its score, read by SoundRecipeReader, becomes a list of notes, each
// played by one of the tune's instruments (a small set of voices whose pitch follows
// the note).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck };

// A value that moves from `from` to `to` over a voice's glide time and then holds.
struct Sweep {
    float from = 0.0f;
    float to = 0.0f;
    bool exponential = true;  // even steps in pitch rather than in hertz

    bool moving() const { return from != to; }
};

struct Filter {
    enum class Type { LowPass, HighPass, BandPass };
    Type type = Type::LowPass;
    Sweep cutoff{1000.0f, 1000.0f, true};
    float q = 0.707f;
};

struct VoiceRecipe {
    Wave wave = Wave::Sine;
    // Hertz; in an instrument with `relative` set, multiples of the note's pitch.
    Sweep frequency{440.0f, 440.0f, true};
    bool relative = false;
    float glide = -1.0f;  // seconds the sweeps take; < 0: the whole gate

    float at = 0.0f;       // start, seconds (from the note's start in an instrument)
    float length = -1.0f;  // gate, seconds; < 0: until the clip ends (the note's gate)
    float gain = 1.0f;

    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;

    std::vector<Filter> filters;
    float duty = 0.5f;          // square waves
    float damping = 0.5f;       // plucked strings: 0 bright and long, 1 dull and short
    float vibratoRate = 0.0f;   // Hz
    float vibratoCents = 0.0f;
    float tremoloRate = 0.0f;   // Hz
    float tremoloDepth = 0.0f;  // 0..1

    int repeatCount = 1;
    float repeatEvery = 0.0f;   // seconds between repeats
    float repeatPitch = 1.0f;   // pitch factor from one repeat to the next
    float repeatGain = 1.0f;    // gain factor from one repeat to the next
    float repeatAccel = 1.0f;   // factor on each interval: < 1 bounces, like a dropped coin

    int scatterCount = 0;       // 0: the voice sounds where `at` says
    float scatterFrom = 0.0f;   // seconds
    float scatterTo = 0.0f;
    float scatterPitch = 0.0f;  // ± semitones
    float scatterGain = 0.0f;   // 0..1, how much quieter an instance may be
    float scatterLength = 0.0f; // ± fraction of the gate
    std::uint32_t seed = 1;
};

struct Instrument {
    std::string name;
    std::vector<VoiceRecipe> voices;
    float gain = 1.0f;
    float legato = 0.9f;    // share of a note's written length that it is held
    float humanize = 0.0f;  // 0..1, random softening of each note
};

struct NoteEvent {
    int instrument = 0;    // index into SoundRecipe::instruments
    float at = 0.0f;       // seconds
    float gate = 0.0f;     // seconds held
    float frequency = 0.0f;
    float gain = 1.0f;
};

// What each kind of clip is levelled to when its entry says nothing of its level: RMS in
// dB below full scale, 0 for none (then the entry's gain of 1 stands).
struct LoudnessTargets {
    float effects = 0.0f;
    float loops = 0.0f;
    float music = 0.0f;
};

struct SoundRecipe {
    std::string name;
    int sampleRate = 22050;
    float length = 0.5f;  // seconds; a loop's length before the crossfade is added
    float gain = 1.0f;
    float peak = 0.0f;    // > 0: the mix is first scaled so its peak is this
    // < 0: the finished clip's RMS in dB below full scale, which replaces `peak` and
    // `gain`; 0: levelled by those instead.
    float loudness = 0.0f;
    // With a loudness, > 0: the most the peaks may stand above it, in dB; louder moments
    // are ridden down smoothly (a tune whose plucks peak far above its body).
    float crest = 0.0f;
    bool loop = false;
    float crossfade = 0.0f;  // seconds of the tail faded into the head of a loop
    float fadeIn = 0.002f;
    float fadeOut = 0.008f;
    std::vector<VoiceRecipe> voices;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> notes;
};

}  // namespace engine
