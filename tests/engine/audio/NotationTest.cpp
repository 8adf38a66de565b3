/*
 * Checks the numbered notation parser with tables of short scores. Good texts must give notes with
 * the right start, duration and pitch; bad ones must fail with a message that points at the
 * trouble. The conversion from scale steps to semitones is tested by itself at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Notation.h"

using namespace engine;

namespace {

// One row of expected results, with both lists parallel to the parsed notes. In "5 - - 3 -" the
// dashes lengthen the note before them, so five tokens give two notes of 3 and 2 beats. Marks
// combine: "5_." is 0.5 * 1.5 = 0.75 beats, and "5,," is 7 - 24 = -17 semitones.
struct Good {
    const char* text;
    std::vector<float> beats;     // duration of each note
    std::vector<int> semitones;   // pitch of each note above the key's 1 (rests: 0)
};

TEST(Notation, ReadsDegreesOctavesAccidentalsAndDurations) {
    const Good cases[] = {
        {"1 2 3 4 5 6 7", {1, 1, 1, 1, 1, 1, 1}, {0, 2, 4, 5, 7, 9, 11}},
        {"1' 1'' 6, 5,,", {1, 1, 1, 1}, {12, 24, -3, -17}},
        {"#4 b7 #1'", {1, 1, 1}, {6, 10, 13}},
        {"5_ 5__ 5. 5_.", {0.5f, 0.25f, 1.5f, 0.75f}, {7, 7, 7, 7}},
        {"5 - - 3 -", {3, 2}, {7, 4}},
        {"0 0_ 1", {1, 0.5f, 1}, {0, 0, 0}},
        {"3 5 6_ 5_ 3 | 2 - 1 2 |", {1, 1, 0.5f, 0.5f, 1, 2, 1, 1}, {4, 7, 9, 7, 4, 2, 0, 2}},
        {"  1\t2\n3  ", {1, 1, 1}, {0, 2, 4}},
        {"", {}, {}},
    };
    for (const Good& c : cases) {
        std::vector<ScoreNote> notes;
        std::string error;
        // The 4 is the beats in a bar. It is enforced at bar lines: seven beats with no bar line
        // pass.
        ASSERT_TRUE(Notation::Parse(c.text, 4, notes, error)) << c.text << ": " << error;
        ASSERT_EQ(notes.size(), c.beats.size()) << c.text;
        // Each note, rests included, must start where the one before ended: "0 0_ 1" starts at 0,
        // 1 and 1.5.
        float at = 0.0f;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_FLOAT_EQ(notes[i].beat, at) << c.text << " note " << i;
            EXPECT_FLOAT_EQ(notes[i].beats, c.beats[i]) << c.text << " note " << i;
            EXPECT_EQ(notes[i].degree == 0 ? 0 : Notation::Semitones(notes[i]), c.semitones[i]) << c.text << " note " << i;
            at += notes[i].beats;
        }
        EXPECT_FLOAT_EQ(Notation::Length(notes), at) << c.text;
    }
}

TEST(Notation, RefusesWhatIsNotMusicAndSaysWhere) {
    struct Bad {
        const char* text;
        const char* says;
    };
    const Bad cases[] = {
        {"1 8 2", "token 2 \"8\""},
        {"1 x", "token 2 \"x\""},
        {"- 1", "nothing to hold"},
        {"1 2 3 | 4", "bar line after 3"},
        {"1 2' 3% 4", "unknown mark '%'"},
        {"0'", "a rest has no pitch"},
        {"#", "not a note"},
    };
    for (const Bad& c : cases) {
        std::vector<ScoreNote> notes;
        std::string error;
        EXPECT_FALSE(Notation::Parse(c.text, 4, notes, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
    }
}

// Step 1 is the key note and seven steps make an octave, so 10 is 12 + 4 = 16. Below 1 the octave
// must round down, not toward zero: step -7 is the seventh two octaves lower, 11 - 24 = -13.
TEST(Notation, ScaleStepsCountAcrossOctavesBothWays) {
    EXPECT_EQ(Notation::ScaleSemitones(1), 0);
    EXPECT_EQ(Notation::ScaleSemitones(5), 7);
    EXPECT_EQ(Notation::ScaleSemitones(8), 12);
    EXPECT_EQ(Notation::ScaleSemitones(10), 16);
    EXPECT_EQ(Notation::ScaleSemitones(0), -1);
    EXPECT_EQ(Notation::ScaleSemitones(-6), -12);
    EXPECT_EQ(Notation::ScaleSemitones(-7), -13);
}

}  // namespace
