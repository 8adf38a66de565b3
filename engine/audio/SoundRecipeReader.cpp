/*
 * Turns one JSON entry into a SoundRecipe and checks names, types and ranges on the way. Read
 * fills in the general settings and the level, then passes a sound to ReadVoices or a tune to
 * ReadMusic, which unrolls the form into a flat list of timed notes. The helpers share one
 * Problems object and mostly carry on after a mistake, so a single pass can report several. One
 * message is enough to fail the entry, and Read then sees to it that a length remains for the
 * silence. Within a score the order counts: instruments come before whatever names them, grooves
 * before sections, sections before the form.
 */
#include "engine/audio/SoundRecipeReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string_view>

#include "engine/audio/Notation.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/JsonReader.h"

namespace engine {

namespace {

using nlohmann::json;

// Collects this entry's problems: the JSON reader's own (wrong types, ranges) and the
// ones only a sound recipe can have.
class Problems {
public:
    // The mark starts at the number of complaints the reader already holds, so those made before
    // this entry are not charged to it.
    Problems(JsonReader& top, std::vector<std::string>& out) : top_(top), out_(out), seen_(top.Problems().size()) {}

    // Builds "path.key: text". An empty key gives "path: text", and an empty path drops the dot as
    // well.
    void Add(const JsonReader& at, std::string_view key, const std::string& text) {
        std::string where = at.Path();
        if (!key.empty()) {
            if (!where.empty()) where += '.';
            where.append(key);
        }
        if (!where.empty()) where += ": ";
        out_.push_back(where + text);
    }
    // Moves the JSON reader's new complaints over; true when there were none at all.
    bool Finish() {
        const auto& all = top_.Problems();
        for (std::size_t i = seen_; i < all.size(); ++i) out_.push_back(all[i]);
        // Moving the mark keeps a second call from adding the same complaints again.
        seen_ = all.size();
        // Looks at the whole output list, so a message from Add fails the entry just as one from
        // the reader does. The list has to be empty at the start, which Read sees to.
        return out_.empty();
    }

private:
    JsonReader& top_;
    std::vector<std::string>& out_;
    std::size_t seen_;
};

// A misspelt member is a problem rather than being passed over, so it fails the entry. Values that
// are not objects are left to the other checks.
void OnlyKnown(JsonReader& r, std::initializer_list<std::string_view> known, Problems& p) {
    const json& j = r.Json();
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            p.Add(r, {}, "unknown member \"" + it.key() + "\"");
        }
    }
}

// The type is tested first because get<double>() throws for a string or a list.
bool IsNumber(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// A number, or a pair [from, to] for a value that sweeps.
void ReadSweep(JsonReader& r, std::string_view key, Sweep& out, float min, float max, Problems& p) {
    // A missing key leaves `out` as the caller set it, and so does a value that is refused below.
    // ReadFilter relies on this.
    if (!r.Has(key)) return;
    const json& j = r.Json()[std::string(key)];
    float from = 0.0f, to = 0.0f;
    if (IsNumber(j)) {
        // A single number sets both ends, so the sweep does not move: 440 becomes 440 to 440,
        // while [880, 220] falls by two octaves.
        from = to = j.get<float>();
    } else if (j.is_array() && j.size() == 2 && IsNumber(j[0]) && IsNumber(j[1])) {
        from = j[0].get<float>();
        to = j[1].get<float>();
    } else {
        p.Add(r, key, "expected a number or a pair [from, to], found " + j.dump());
        return;
    }
    // Both ends are checked before either is stored, so a bad pair cannot leave half a sweep
    // behind.
    if (from < min || from > max || to < min || to > max) {
        p.Add(r, key, j.dump() + " is outside " + std::to_string(static_cast<int>(min)) + " to " +
                          std::to_string(static_cast<int>(max)));
        return;
    }
    out.from = from;
    out.to = to;
}

// A fixed-size list of numbers, each within its own range.
bool ReadNumbers(JsonReader& r, std::string_view key, std::initializer_list<std::pair<float, float>> ranges,
                 std::vector<float>& out, Problems& p) {
    // False without a message means the key is missing; the other failures add one. After a
    // failure `out` may hold only the first few numbers, so callers use it only on true.
    if (!r.Has(key)) return false;
    const json& j = r.Json()[std::string(key)];
    if (!j.is_array() || j.size() != ranges.size()) {
        p.Add(r, key, "expected a list of " + std::to_string(ranges.size()) + " numbers, found " + j.dump());
        return false;
    }
    // Callers pass the same vector for several keys, so what the last one left has to go.
    out.clear();
    std::size_t i = 0;
    for (const auto& [lo, hi] : ranges) {
        if (!IsNumber(j[i]) || j[i].get<float>() < lo || j[i].get<float>() > hi) {
            // Items are counted from 1 in the message.
            p.Add(r, key, "item " + std::to_string(i + 1) + " of " + j.dump() + " is not a number within its range");
            return false;
        }
        out.push_back(j[i].get<float>());
        ++i;
    }
    return true;
}

void ReadFilter(JsonReader& r, std::string_view key, Filter::Type type, float q, VoiceRecipe& v, Problems& p) {
    if (!r.Has(key)) return;
    Filter f;
    f.type = type;
    f.q = q;
    // The -1 lies outside the accepted range of 10 to 20000, so it survives only when ReadSweep
    // refused the value. Then no filter is added.
    f.cutoff.from = f.cutoff.to = -1.0f;
    ReadSweep(r, key, f.cutoff, 10.0f, 20000.0f, p);
    if (f.cutoff.from > 0.0f) v.filters.push_back(f);
}

// Reads one voice over the defaults already in `v`. `inInstrument` decides what its pitch means:
// multiples of the note's pitch, or plain hertz.
void ReadVoice(JsonReader& r, bool inInstrument, VoiceRecipe& v, Problems& p) {
    OnlyKnown(r,
              {"wave", "freq", "ratio", "curve", "glide", "at", "length", "gain", "env", "lowpass", "highpass",
               "bandpass", "q", "duty", "damping", "vibrato", "tremolo", "repeat", "scatter", "seed"},
              p);
    std::string wave = "sine";
    r.Read("wave", wave);
    static const std::map<std::string, Wave, std::less<>> kWaves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},       {"pluck", Wave::Pluck}};
    if (const auto it = kWaves.find(wave); it != kWaves.end()) {
        v.wave = it->second;
    } else {
        p.Add(r, "wave", "unknown wave \"" + wave + "\" (sine, triangle, square, saw, noise, pluck)");
    }

    if (r.Has("freq") && r.Has("ratio")) p.Add(r, "ratio", "give either freq or ratio, not both");
    if (r.Has("ratio") && !inInstrument) p.Add(r, "ratio", "only an instrument's voices follow a note's pitch");
    // In an instrument a voice follows the note unless it names its own "freq", which keeps it at
    // the same pitch whatever the note. A ratio of 2 sounds an octave above the note.
    v.relative = inInstrument && !r.Has("freq");
    if (v.relative) {
        // The default of 440 is meant in hertz; as a ratio it would be 440 times the note's pitch,
        // so it is replaced by 1 first.
        v.frequency = {1.0f, 1.0f, true};
        ReadSweep(r, "ratio", v.frequency, 0.01f, 64.0f, p);
    } else {
        ReadSweep(r, "freq", v.frequency, 1.0f, 20000.0f, p);
    }
    std::string curve = "exp";
    r.Read("curve", curve);
    if (curve != "exp" && curve != "lin") p.Add(r, "curve", "expected \"exp\" or \"lin\", found \"" + curve + "\"");
    // Set after the sweep has been read, because the relative case above replaces the whole Sweep,
    // this flag included. It governs the pitch only; filter sweeps keep their exponential default.
    v.frequency.exponential = curve == "exp";

    // Glide and length start at -1, meaning the whole gate or until the end. The range from 0
    // keeps a file from writing such a value itself; leaving the member out is how it is chosen.
    r.Read("glide", v.glide, 0.0f, 600.0f);
    r.Read("at", v.at, 0.0f, 600.0f);
    r.Read("length", v.length, 0.0f, 600.0f);
    r.Read("gain", v.gain, 0.0f, 8.0f);
    std::vector<float> n;
    if (ReadNumbers(r, "env", {{0.0f, 60.0f}, {0.0f, 60.0f}, {0.0f, 1.0f}, {0.0f, 60.0f}}, n, p)) {
        v.attack = n[0];
        v.decay = n[1];
        v.sustain = n[2];
        v.release = n[3];
    }
    // One q serves all three filters, so it is read before them. They are added as high-pass,
    // band-pass, low-pass, whatever their order in the file.
    float q = 0.707f;
    r.Read("q", q, 0.1f, 30.0f);
    ReadFilter(r, "highpass", Filter::Type::HighPass, q, v, p);
    ReadFilter(r, "bandpass", Filter::Type::BandPass, q, v, p);
    ReadFilter(r, "lowpass", Filter::Type::LowPass, q, v, p);
    r.Read("duty", v.duty, 0.05f, 0.95f);
    r.Read("damping", v.damping, 0.0f, 1.0f);
    if (ReadNumbers(r, "vibrato", {{0.0f, 40.0f}, {0.0f, 1200.0f}}, n, p)) {
        v.vibratoRate = n[0];
        v.vibratoCents = n[1];
    }
    if (ReadNumbers(r, "tremolo", {{0.0f, 1000.0f}, {0.0f, 1.0f}}, n, p)) {
        v.tremoloRate = n[0];
        v.tremoloDepth = n[1];
    }
    r.Object("repeat", [&](JsonReader& o) {
        OnlyKnown(o, {"count", "every", "pitch", "gain", "accel"}, p);
        o.Read("count", v.repeatCount, 1, 64);
        o.Read("every", v.repeatEvery, 0.0f, 60.0f);
        o.Read("pitch", v.repeatPitch, 0.1f, 10.0f);
        o.Read("gain", v.repeatGain, 0.0f, 4.0f);
        o.Read("accel", v.repeatAccel, 0.2f, 5.0f);
    });
    r.Object("scatter", [&](JsonReader& o) {
        OnlyKnown(o, {"count", "within", "pitch", "gain", "length"}, p);
        o.Read("count", v.scatterCount, 0, 2000);
        if (ReadNumbers(o, "within", {{0.0f, 600.0f}, {0.0f, 600.0f}}, n, p)) {
            // The two ends may come in either order: [3, 1] scatters over 1 to 3 seconds.
            v.scatterFrom = std::min(n[0], n[1]);
            v.scatterTo = std::max(n[0], n[1]);
        } else if (!o.Has("within")) {
            // ReadNumbers says nothing about a missing key, so the required stretch needs its own
            // message.
            p.Add(o, "within", "scattered voices need the stretch [from, to] they are scattered over");
        }
        o.Read("pitch", v.scatterPitch, 0.0f, 24.0f);
        o.Read("gain", v.scatterGain, 0.0f, 1.0f);
        o.Read("length", v.scatterLength, 0.0f, 0.95f);
    });
    int seed = 1;
    // Read as an int whose upper limit fits that type, and taken over only when the read succeeds;
    // otherwise the voice keeps its seed of 1.
    if (r.Read("seed", seed, 0, 1 << 30)) v.seed = static_cast<std::uint32_t>(seed);
}

// A missing list leaves `voices` empty; both callers report that in their own words.
void ReadVoices(JsonReader& r, bool inInstrument, std::vector<VoiceRecipe>& voices, Problems& p) {
    if (!r.Has("voices")) return;
    r.Array("voices", voices, [&](JsonReader& e, VoiceRecipe& v) { ReadVoice(e, inInstrument, v, p); });
}

// "A4", "F3", "Bb3", "C#5": the pitch of the tune's 1.
bool KeyFrequency(std::string_view key, float& hz) {
    // Semitones above C, in the order of the letters from A, since an octave number changes at C
    // and not at A.
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The length is tested first because key[1] is read below.
    if (key.size() < 2 || key[0] < 'A' || key[0] > 'G') return false;
    int semitone = kLetters[key[0] - 'A'];
    std::size_t i = 1;
    // `i` moves past the sign only when there is one, so it then stands on the octave digit.
    if (key[i] == '#' || key[i] == 'b') semitone += key[i++] == '#' ? 1 : -1;
    // Exactly one digit from 0 to 8 must be left, so "C", "C9" and "C10" are refused, and `hz`
    // stays as it was.
    if (i + 1 != key.size() || key[i] < '0' || key[i] > '8') return false;
    // "A4" gives 12 * 5 + 9 = 69 and so 440 Hz. "Bb3" gives 11 - 1 = 10, then 12 * 4 + 10 = 58,
    // eleven semitones below A4, about 233 Hz.
    const int midi = 12 * (key[i] - '0' + 1) + semitone;
    hz = 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
    return true;
}

// The parts of the tune that "form" can call for any number of times. Bass and pad play unless the
// section turns them off.
struct Section {
    std::string melody;
    std::string chords;
    std::string groove;
    bool bass = true;
    bool pad = true;
    float melodyGain = 1.0f;
};

// The score: sections of melody and chords, played in the order of "form"; the bass
// plays its pattern on every chord, the pad holds each chord's triad and the groove's
// drum patterns repeat every bar.
void ReadMusic(JsonReader& m, SoundRecipe& recipe, Problems& p) {
    OnlyKnown(m,
              {"tempo", "beats", "key", "instruments", "melody", "bass", "pad", "bassPattern", "melodyOctave",
               "bassOctave", "padOctave", "grooves", "sections", "form", "tail", "seed"},
              p);
    float tempo = 90.0f;
    int beats = 4;
    std::string key = "C4";
    m.Read("tempo", tempo, 30.0f, 240.0f);
    m.Read("beats", beats, 2, 8);
    m.Read("key", key);
    // Middle C stays in force after a bad key, so the rest of the score can still be checked.
    float keyHz = 261.63f;
    if (!KeyFrequency(key, keyHz)) p.Add(m, "key", "expected a note such as \"C4\", \"Bb3\" or \"F#4\", found \"" + key + "\"");

    std::map<std::string, int, std::less<>> instrumentIndex;
    if (!m.Object("instruments", [&](JsonReader& all) {
            for (auto it = all.Json().begin(); it != all.Json().end(); ++it) {
                const std::string name = it.key();
                all.Object(name, [&](JsonReader& e) {
                    OnlyKnown(e, {"gain", "legato", "humanize", "voices"}, p);
                    Instrument instrument;
                    instrument.name = name;
                    e.Read("gain", instrument.gain, 0.0f, 8.0f);
                    e.Read("legato", instrument.legato, 0.05f, 1.5f);
                    e.Read("humanize", instrument.humanize, 0.0f, 1.0f);
                    ReadVoices(e, true, instrument.voices, p);
                    // The instrument is stored all the same, so parts that name it do not draw a
                    // second, misleading message.
                    if (instrument.voices.empty()) p.Add(e, "voices", "an instrument needs at least one voice");
                    // The size before the push_back is the index the instrument is about to get.
                    instrumentIndex[name] = static_cast<int>(recipe.instruments.size());
                    recipe.instruments.push_back(std::move(instrument));
                });
            }
        })) {
        p.Add(m, "instruments", "a tune needs its instruments");
    }
    // Gives -1 both for a part left out and for a name that is not known, but reports only the
    // latter. add() ignores -1, so a tune may do without melody, bass or pad.
    const auto instrument = [&](std::string_view field) {
        std::string name;
        if (!m.Read(field, name)) return -1;
        const auto it = instrumentIndex.find(name);
        if (it == instrumentIndex.end()) {
            p.Add(m, field, "no instrument \"" + name + "\"");
            return -1;
        }
        return it->second;
    };
    const int melodyInstrument = instrument("melody");
    const int bassInstrument = instrument("bass");
    const int padInstrument = instrument("pad");
    // In octaves from the tune's key: unless told otherwise, the bass lies two below it and the
    // pad one.
    int melodyOctave = 0, bassOctave = -2, padOctave = -1;
    m.Read("melodyOctave", melodyOctave, -4, 4);
    m.Read("bassOctave", bassOctave, -4, 4);
    m.Read("padOctave", padOctave, -4, 4);
    std::string bassText = "1 - 5 -";
    m.Read("bassPattern", bassText);
    std::vector<ScoreNote> bassPattern;
    std::string error;
    // A pattern of no length must not get through: the chord loop below advances by that length
    // and would not end.
    if (!Notation::Parse(bassText, beats, bassPattern, error) || Notation::Length(bassPattern) <= 0.0f) {
        // No error text means the pattern could be parsed and only its length was at fault.
        p.Add(m, "bassPattern", error.empty() ? "the pattern is empty" : error);
        bassPattern.clear();
    }

    // Drum patterns: one step per sixteenth, "x" a hit, "o" a soft one, "." nothing.
    const std::size_t steps = static_cast<std::size_t>(beats) * 4;
    std::map<std::string, std::vector<std::pair<int, std::string>>, std::less<>> grooves;
    m.Object("grooves", [&](JsonReader& all) {
        for (auto it = all.Json().begin(); it != all.Json().end(); ++it) {
            const std::string grooveName = it.key();
            all.Object(grooveName, [&](JsonReader& g) {
                // Creates the groove even when its parts turn out faulty, so a section that names
                // it is not reported as well.
                auto& parts = grooves[grooveName];
                // The members are instrument names, so there is no fixed list to check them
                // against; an unknown one is caught by the lookup.
                for (auto part = g.Json().begin(); part != g.Json().end(); ++part) {
                    std::string pattern;
                    if (!g.Read(part.key(), pattern)) continue;
                    const auto found = instrumentIndex.find(part.key());
                    if (found == instrumentIndex.end()) {
                        // In a bar of 4 beats a pattern needs 16 characters. The note loop indexes
                        // it by step, so a pattern of another length must not be stored.
                        p.Add(g, part.key(), "no instrument \"" + part.key() + "\"");
                    } else if (pattern.size() != steps ||
                               pattern.find_first_not_of("xo.") != std::string::npos) {
                        p.Add(g, part.key(), "expected " + std::to_string(steps) + " steps of x, o or ., found \"" +
                                                 pattern + "\"");
                    } else {
                        parts.emplace_back(found->second, pattern);
                    }
                }
            });
        }
    });

    std::map<std::string, Section, std::less<>> sections;
    m.Object("sections", [&](JsonReader& all) {
        for (auto it = all.Json().begin(); it != all.Json().end(); ++it) {
            const std::string sectionName = it.key();
            all.Object(sectionName, [&](JsonReader& s) {
                OnlyKnown(s, {"melody", "chords", "groove", "bass", "pad", "melodyGain"}, p);
                Section section;
                s.Read("melody", section.melody);
                s.Read("chords", section.chords);
                s.Read("groove", section.groove);
                s.Read("bass", section.bass);
                s.Read("pad", section.pad);
                s.Read("melodyGain", section.melodyGain, 0.0f, 4.0f);
                // Needs the grooves to have been read already.
                if (!section.groove.empty() && !grooves.contains(section.groove)) {
                    p.Add(s, "groove", "no groove \"" + section.groove + "\"");
                }
                sections[sectionName] = std::move(section);
            });
        }
    });
    std::vector<std::string> form;
    m.Array("form", form);
    if (form.empty()) p.Add(m, "form", "a tune needs a form: the sections in the order they are played");

    int seed = 1;
    m.Read("seed", seed, 0, 1 << 30);
    // Seed 0 gives a state of 1. A state of 0 would stay 0 through the shifts below.
    std::uint32_t chance = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
    // A small xorshift generator, so the same seed and score give the same notes. The upper 24
    // bits times 2^-24 lie from 0 up to but not including 1, and a float holds 24 bits exactly.
    const auto unit = [&chance] {
        chance ^= chance << 13;
        chance ^= chance >> 17;
        chance ^= chance << 5;
        return static_cast<float>(chance >> 8) * (1.0f / 16777216.0f);
    };
    const float secondsPerBeat = 60.0f / tempo;
    const auto pitch = [keyHz](int semitones) { return keyHz * std::exp2(static_cast<float>(semitones) / 12.0f); };
    // Turns beats into seconds and appends the note. At tempo 120, beat 3 with a length of 1 and a
    // legato of 0.9 starts at 1.5 s and is held 0.45 s.
    const auto add = [&](int which, float beat, float lengthBeats, int semitones, float gain) {
        if (which < 0) return;
        const Instrument& ins = recipe.instruments[static_cast<std::size_t>(which)];
        NoteEvent e;
        e.instrument = which;
        e.at = beat * secondsPerBeat;
        e.gate = lengthBeats * secondsPerBeat * ins.legato;
        e.frequency = pitch(semitones);
        // A random number is drawn even when humanize is 0, so adding or removing a note changes
        // the softening of those added after it.
        e.gain = gain * (1.0f - ins.humanize * unit());
        recipe.notes.push_back(e);
    };
    // Downbeats a little stronger than the other beats, and those than the off-beats.
    const auto accent = [](float beatInBar) {
        // The tolerance absorbs rounding in summed beats. In a bar of four, beat 0 gets 1.0, beat
        // 2 gets 0.88 and beat 2.5 gets 0.76.
        if (beatInBar < 1e-3f) return 1.0f;
        return std::fabs(beatInBar - std::round(beatInBar)) < 1e-3f ? 0.88f : 0.76f;
    };

    // Counted in beats from the start of the tune; it moves on only past sections that were
    // accepted.
    float cursor = 0.0f;
    for (std::size_t f = 0; f < form.size(); ++f) {
        const auto found = sections.find(form[f]);
        if (found == sections.end()) {
            p.Add(m, "form", "no section \"" + form[f] + "\"");
            // A faulty section is left out and the loop goes on, so that mistakes in later
            // sections are found too. The message already fails the tune.
            continue;
        }
        const Section& s = found->second;
        const std::string where = "section \"" + form[f] + "\" ";
        std::vector<ScoreNote> melody, chords;
        if (!Notation::Parse(s.melody, beats, melody, error)) {
            p.Add(m, "sections", where + "melody: " + error);
            continue;
        }
        if (!Notation::Parse(s.chords, beats, chords, error)) {
            p.Add(m, "sections", where + "chords: " + error);
            continue;
        }
        const float length = Notation::Length(chords);
        const float bars = length / static_cast<float>(beats);
        // The chords set the section's length. With 4 beats to the bar, 8 beats make 2 bars, while
        // 6 make 1.5 and are refused, since the next section would start in mid-bar.
        if (length <= 0.0f || std::fabs(bars - std::round(bars)) > 1e-3f) {
            p.Add(m, "sections", where + "chords last " + std::to_string(length) + " beats, not whole bars");
            continue;
        }
        // A section may have no melody; one that is there must end with the chords, or it would
        // run into the next section or stop short of it.
        if (!melody.empty() && std::fabs(Notation::Length(melody) - length) > 1e-3f) {
            p.Add(m, "sections", where + "melody lasts " + std::to_string(Notation::Length(melody)) +
                                     " beats but its chords " + std::to_string(length));
            continue;
        }
        for (const ScoreNote& n : melody) {
            // Degree 0 is silent here, yet its beats still count, because each note carries its
            // own position.
            if (n.degree == 0) continue;
            add(melodyInstrument, cursor + n.beat, n.beats, Notation::Semitones(n) + 12 * melodyOctave,
                s.melodyGain * accent(std::fmod(n.beat, static_cast<float>(beats))));
        }
        for (const ScoreNote& chord : chords) {
            if (chord.degree == 0) continue;
            // Moves the chord as a whole, so bass and pad shift together.
            const int rootShift = chord.accidental + 12 * chord.octave;
            if (s.bass && !bassPattern.empty()) {
                const float patternLength = Notation::Length(bassPattern);
                // The pattern starts anew with each chord and repeats to fill it. Four beats of
                // pattern under a chord of six run once in full; the second pass drops the notes
                // that would start at beat 6 or later.
                for (float start = 0.0f; start < chord.beats - 1e-3f; start += patternLength) {
                    for (const ScoreNote& b : bassPattern) {
                        if (b.degree == 0 || start + b.beat >= chord.beats - 1e-3f) continue;
                        // Cuts the note at the chord's end, so its written length does not reach
                        // under the next harmony.
                        const float held = std::min(b.beats, chord.beats - start - b.beat);
                        // Degrees count from 1, hence the - 1: a bass 1 under chord 5 is degree 5,
                        // and a bass 5 under chord 4 is degree 8.
                        const int semis = Notation::ScaleSemitones(chord.degree + b.degree - 1) + rootShift +
                                          b.accidental + 12 * (b.octave + bassOctave);
                        add(bassInstrument, cursor + chord.beat + start + b.beat, held, semis,
                            accent(std::fmod(chord.beat + start + b.beat, static_cast<float>(beats))));
                    }
                }
            }
            if (s.pad) {
                // Every other degree from the root: chord 1 gives 1, 3 and 5; chord 5 gives 5, 7
                // and 9.
                for (const int step : {0, 2, 4}) {
                    add(padInstrument, cursor + chord.beat, chord.beats,
                        Notation::ScaleSemitones(chord.degree + step) + rootShift + 12 * padOctave, 1.0f);
                }
            }
        }
        if (!s.groove.empty()) {
            const auto groove = grooves.find(s.groove);
            if (groove != grooves.end()) {
                // Rounded because the check above lets a tiny error through; plain truncation
                // would turn 1.9999 bars into 1.
                for (int bar = 0; bar < static_cast<int>(std::round(bars)); ++bar) {
                    for (const auto& [which, pattern] : groove->second) {
                        for (std::size_t step = 0; step < steps; ++step) {
                            if (pattern[step] == '.') continue;
                            // A step is a quarter of a beat: with 4 beats to the bar, step 6 of
                            // the second bar lies 4 + 1.5 beats after the section's start.
                            const float beat = cursor + static_cast<float>(bar * beats) + 0.25f * static_cast<float>(step);
                            // Hits are played at the pitch of the key itself, which matters only
                            // to voices without a "freq" of their own.
                            add(which, beat, 0.25f, 0, pattern[step] == 'x' ? 1.0f : 0.55f);
                        }
                    }
                }
            }
        }
        cursor += length;
    }
    float tail = 2.0f;
    m.Read("tail", tail, 0.0f, 30.0f);
    // The tail leaves time after the last beat for notes to die away: 32 beats at tempo 120 with a
    // tail of 2 make 18 s.
    recipe.length = cursor * secondsPerBeat + tail;
}

}  // namespace

// Music is asked about first, so a tune gets 60 seconds whether or not it is also marked as a
// loop.
float SoundRecipeReader::FallbackLength(bool music, bool loop) { return music ? 60.0f : (loop ? 8.0f : 0.5f); }

bool SoundRecipeReader::Read(JsonReader& entry, int sampleRate, const LoudnessTargets& targets, SoundRecipe& recipe,
                             std::vector<std::string>& problems) {
    problems.clear();
    Problems p(entry, problems);
    // Starts from the defaults, so nothing of a recipe read earlier into the same object remains.
    recipe = SoundRecipe{};
    recipe.sampleRate = sampleRate;
    OnlyKnown(entry,
              {"name", "about", "length", "sampleRate", "gain", "peak", "loudness", "crest", "loop", "crossfade", "fadeIn",
               "fadeOut", "voices", "music"},
              p);
    entry.Read("name", recipe.name);
    entry.Read("sampleRate", recipe.sampleRate, 8000, 96000);
    entry.Read("loop", recipe.loop);
    const bool music = entry.Has("music");
    // Replaces the default of half a second by a value that no file can give, so that a missing
    // length shows up below.
    recipe.length = -1.0f;
    entry.Read("length", recipe.length, 0.001f, 600.0f);
    entry.Read("gain", recipe.gain, 0.0f, 16.0f);
    entry.Read("peak", recipe.peak, 0.0f, Synthesizer::kCeiling);
    entry.Read("loudness", recipe.loudness, -60.0f, -3.0f);
    entry.Read("crest", recipe.crest, 3.0f, 40.0f);
    if (entry.Has("loudness") && (entry.Has("peak") || entry.Has("gain"))) {
        p.Add(entry, "loudness", "a sound is levelled either to a loudness or by peak and gain, not both");
    }
    if (!entry.Has("loudness") && !entry.Has("peak") && !entry.Has("gain")) {
        // The file's targets apply only when the entry says nothing of its level; a "gain" alone
        // is enough to opt out. "loop" has to be read by now, as it picks the target.
        recipe.loudness = music ? targets.music : (recipe.loop ? targets.loops : targets.effects);
    }
    entry.Read("crossfade", recipe.crossfade, 0.0f, 30.0f);
    entry.Read("fadeIn", recipe.fadeIn, 0.0f, 30.0f);
    entry.Read("fadeOut", recipe.fadeOut, 0.0f, 30.0f);
    if (recipe.name.empty()) p.Add(entry, "name", "every sound needs a name");

    if (music) {
        if (entry.Has("voices")) p.Add(entry, "voices", "a sound has either voices or music, not both");
        // ReadMusic works the length out from the score and would overwrite the one given here.
        if (entry.Has("length")) p.Add(entry, "length", "a tune is as long as its score");
        if (recipe.loop) p.Add(entry, "loop", "tunes take turns rather than loop");
        if (!entry.Object("music", [&](JsonReader& m) { ReadMusic(m, recipe, p); })) {
            p.Add(entry, "music", "expected an object");
        } else if (recipe.notes.empty()) {
            p.Add(entry, "music", "the score plays no notes");
        }
    } else {
        ReadVoices(entry, false, recipe.voices, p);
        if (recipe.voices.empty()) p.Add(entry, "voices", "a sound needs at least one voice");
        if (recipe.length <= 0.0f) p.Add(entry, "length", "a sound needs its length in seconds");
    }
    // With no usable length there is nothing to compare, and that case has its own message.
    if (recipe.loop && recipe.length > 0.0f && recipe.crossfade >= recipe.length) {
        p.Add(entry, "crossfade", "the crossfade must be shorter than the loop");
    }
    // Has to come after the last check, as it settles the result, and before the length is
    // replaced.
    const bool ok = p.Finish();
    // A broken sound keeps its own length if it gave one: 2 seconds stay 2 seconds of silence.
    // Without one it gets 0.5, or 8 as a loop. A broken tune gets 60 in any case, since faulty
    // sections may have been left out of its length.
    if (!ok && (music || recipe.length <= 0.0f)) recipe.length = FallbackLength(music, recipe.loop);
    return ok;
}

}  // namespace engine
