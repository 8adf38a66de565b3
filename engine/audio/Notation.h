// engine/audio/Notation.h — the numbered musical notation the tunes are written in.
//
// The melody, chord and bass lines in content/sounds.json are written the way Chinese
// songbooks write music (简谱): digits are scale degrees of the key, so a tune can be
// moved to another key by changing one field.
//
//   1 2 3 4 5 6 7   do re mi fa sol la ti          0   a rest
//   5'  5''         one, two octaves up            5,  one octave down
//   #4  b7          sharp, flat
//   5   a quarter note (one beat)   5_  an eighth   5__  a sixteenth   5.  dotted
//   -   holds the previous note one more beat      |   a bar line (checked)
//
// Tokens are separated by spaces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScoreNote {
    float beat = 0.0f;   // start, in beats from the beginning of the line
    float beats = 1.0f;  // duration in beats
    int degree = 0;      // 1..7; 0 is a rest
    int octave = 0;      // relative to the key's octave
    int accidental = 0;  // semitones, -1 flat, +1 sharp
};

class Notation {
public:
    // The notes of `text`; false with `error` set ("token 7 \"8\": not a degree") when it
    // cannot be read or a bar line falls inside a bar of `beatsPerBar` beats.
    static bool Parse(std::string_view text, int beatsPerBar, std::vector<ScoreNote>& notes, std::string& error);
    // The total length of a parsed line, in beats.
    static float Length(const std::vector<ScoreNote>& notes);
    // Semitones above the key's 1 for a note, or for `degree` steps of the major scale
    // counted from 1 (any integer; 8 is the octave).
    static int Semitones(const ScoreNote& note);
    static int ScaleSemitones(int degreeFromOne);
};

}  // namespace engine
