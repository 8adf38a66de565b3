/*
 * Turns a line of numbered notation into timed notes and works out their pitch in semitones. Parse
 * walks the text token by token with a running beat, which gives each note its start and lets bar
 * lines be checked. Length and Semitones then work from the parsed notes alone.
 */
#include "engine/audio/Notation.h"

#include <cmath>

namespace engine {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

std::string Quote(std::size_t index, std::string_view token) {
    return "token " + std::to_string(index + 1) + " \"" + std::string(token) + "\"";
}

}  // namespace

// On failure, `notes` keeps what was read before the bad token. On success, `error` is left
// untouched, so go by the return value.
bool Notation::Parse(std::string_view text, int beatsPerBar, std::vector<ScoreNote>& notes, std::string& error) {
    notes.clear();
    float beat = 0.0f;
    std::size_t index = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n')) ++pos;
        if (pos >= text.size()) break;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;

        if (token == "|") {
            // With 4 beats to the bar, 8 beats leave 0 and pass, while 3.5 leave 3.5 and fail. A
            // remainder within 0.001 below a full bar passes too.
            const float inBar = std::fmod(beat, static_cast<float>(beatsPerBar));
            if (std::fabs(inBar) > 1e-3f && std::fabs(inBar - static_cast<float>(beatsPerBar)) > 1e-3f) {
                error = Quote(index, token) + ": bar line after " + std::to_string(inBar) + " beats of the bar";
                return false;
            }
            ++index;
            continue;
        }
        if (token == "-") {
            if (notes.empty()) {
                error = Quote(index, token) + ": nothing to hold";
                return false;
            }
            // A hold adds a whole beat whatever the note's own length, so `5_ -` lasts 1.5 beats.
            // Rests can be held too.
            notes.back().beats += 1.0f;
            beat += 1.0f;
            ++index;
            continue;
        }

        ScoreNote note;
        note.beat = beat;
        std::size_t i = 0;
        if (token[i] == '#' || token[i] == 'b') {
            note.accidental = token[i] == '#' ? 1 : -1;
            ++i;
        }
        if (i >= token.size() || token[i] < '0' || token[i] > '7') {
            error = Quote(index, token) + ": not a note (0-7)";
            return false;
        }
        note.degree = token[i] - '0';
        ++i;
        // Marks may come in any order, and each acts on the result so far: `5_.` lasts 1 × 0.5 ×
        // 1.5 = 0.75 beats.
        for (; i < token.size(); ++i) {
            switch (token[i]) {
                case '\'': ++note.octave; break;
                case ',': --note.octave; break;
                case '_': note.beats *= 0.5f; break;
                case '.': note.beats *= 1.5f; break;
                default:
                    error = Quote(index, token) + ": unknown mark '" + std::string(1, token[i]) + "'";
                    return false;
            }
        }
        if (note.degree == 0 && (note.octave != 0 || note.accidental != 0)) {
            error = Quote(index, token) + ": a rest has no pitch";
            return false;
        }
        beat += note.beats;
        notes.push_back(note);
        ++index;
    }
    return true;
}

float Notation::Length(const std::vector<ScoreNote>& notes) {
    return notes.empty() ? 0.0f : notes.back().beat + notes.back().beats;
}

int Notation::ScaleSemitones(int degreeFromOne) {
    const int zero = degreeFromOne - 1;
    // Floor division, so degrees below 1 land in the octaves below.
    const int octave = zero >= 0 ? zero / 7 : -((-zero + 6) / 7);
    // Degree 8 gives zero = 7, octave 1 and 0 + 12 = 12; degree 0 gives zero = -1, octave -1 and
    // 11 - 12 = -1.
    return kMajor[zero - octave * 7] + 12 * octave;
}

int Notation::Semitones(const ScoreNote& note) {
    // A plain rest would come out as -1 here, a real pitch, so callers need to check for degree 0
    // first.
    return ScaleSemitones(note.degree) + note.accidental + 12 * note.octave;
}

}  // namespace engine
