/*
 * Tests SoundLibrary in two halves. The first renders the sounds that ship with the game once,
 * shares them through Shipped(), and measures their lengths, peaks, loop joins and loudness. The
 * second feeds small JSON texts to separate libraries to see how faulty entries are reported and
 * replaced, and how clips left pending by the load are made later in slices. Pending work is also
 * reachable through the static ContinueAll, so libraries in one process are not wholly independent
 * of each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/SoundLibrary.h"

using namespace engine;

namespace {

// Synthesising the whole game takes a while under the sanitizers: once for every test.
const SoundLibrary& Shipped() {
    // A function-local static is built on the first call and kept until the process ends, so
    // references and clip pointers taken from it stay good in every test. The result of Load is
    // not looked at here; a failure shows in problems().
    static const SoundLibrary library = [] {
        SoundLibrary lib;
        lib.Load(SoundLibrary::ShippedPath());
        return lib;
    }();
    return library;
}

// True when a single line holds all the given parts; parts spread over several lines do not count.
// A part that is left out matches any line.
bool Mentions(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "",
              const std::string& c = "") {
    for (const std::string& l : lines) {
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos && l.find(c) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ShippedSounds, EveryRecipeRendersCleanly) {
    const SoundLibrary& lib = Shipped();
    // The streamed text is evaluated only when the check fails, which is when there is a first
    // problem to show. Calling front() on an empty list would be undefined.
    EXPECT_TRUE(lib.problems().empty()) << lib.problems().front();
    for (const AudioClip& c : lib.clips()) {
        EXPECT_GT(c.sampleCount(), 0u) << c.name();
        EXPECT_LE(c.peak(), 0.98f) << c.name();
        EXPECT_GT(c.peak(), 0.1f) << c.name() << " is all but silent";
        // Clips that do not loop start and end on silence, so they never click.
        const auto& s = c.samples();
        if (c.name() != "Rainy" && c.name() != "Summer") {
            // 16 out of 32767 is about -66 dB. The two ambience loops are exempt because they run
            // from their end into their start.
            EXPECT_LE(std::abs(s.front()), 16) << c.name();
            EXPECT_LE(std::abs(s.back()), 16) << c.name();
        }
    }
}

TEST(ShippedSounds, EveryNameTheGamePlaysIsThereWithALengthToSuit) {
    struct Expect {
        const char* name;
        float shortest, longest;  // seconds
    };
    const Expect table[] = {
        {"ButtonClick", 0.03f, 0.08f},   {"LabelChose", 0.03f, 0.08f},    {"LabelNotChose", 0.03f, 0.08f},
        {"EnterA", 0.15f, 0.6f},         {"EnterB", 0.15f, 0.6f},         {"Quit", 0.15f, 0.6f},
        {"Ok", 0.2f, 1.2f},              {"CantTip", 0.15f, 0.5f},        {"NormalTip", 0.5f, 2.0f},
        {"Spend_Money", 0.3f, 1.2f},     {"Earn_Money", 0.3f, 1.2f},      {"SetStall", 0.2f, 0.8f},
        {"SendMessage", 0.05f, 0.3f},    {"ReceiveMessage", 0.05f, 0.3f}, {"Bath", 0.5f, 2.0f},
        {"Drink", 0.5f, 2.0f},           {"Eat", 0.3f, 1.5f},             {"Sleep", 1.5f, 5.0f},
        {"NormalDraw", 0.2f, 1.0f},      {"EpicDraw", 1.0f, 3.5f},        {"Rainy", 6.0f, 30.0f},
        {"Summer", 6.0f, 30.0f},         {"Music_Summer_1", 60.0f, 90.0f}, {"Music_Summer_2", 60.0f, 90.0f},
        {"Type_1", 0.02f, 0.08f},        {"Type_2", 0.02f, 0.08f},        {"Type_3", 0.02f, 0.08f},
        {"Type_4", 0.02f, 0.08f},
    };
    for (const Expect& e : table) {
        // The lookup is an ASSERT because the lines after it dereference the pointer.
        const AudioClip* c = Shipped().Find(e.name);
        ASSERT_NE(c, nullptr) << e.name;
        EXPECT_EQ(c->name(), e.name);
        EXPECT_GE(c->length(), e.shortest) << e.name;
        EXPECT_LE(c->length(), e.longest) << e.name;
    }
    // With every row found above, equal counts mean that the table is complete: a sound added to
    // the content fails here until it gets a row with its length.
    EXPECT_EQ(Shipped().clips().size(), std::size(table));
    EXPECT_EQ(Shipped().Find("buttonclick"), nullptr);  // names match exactly
}

TEST(ShippedSounds, AmbienceLoopsJoinWithoutAJump) {
    for (const char* name : {"Rainy", "Summer"}) {
        const AudioClip* c = Shipped().Find(name);
        ASSERT_NE(c, nullptr);
        const auto& s = c->samples();
        // The step from the last sample back to the first is no bigger than the steps
        // the sound takes anywhere else...
        std::vector<int> steps;
        // The samples are promoted to int before the subtraction, so even a swing from one extreme
        // to the other cannot overflow.
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step that 99.9 % of the others do not exceed, so a few rare spikes do not loosen the
        // limit. The multiplication comes first because 999 / 1000 alone is 0 in integers.
        const int p999 = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(s.front() - s.back()), p999) << name;
        // ...and the loudness carries on across it.
        const auto rms = [&](std::size_t from, std::size_t count) {
            double sum = 0.0;
            for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
            return std::sqrt(sum / static_cast<double>(count));
        };
        // A tenth of a second at each end, long enough to average out single samples.
        const std::size_t window = static_cast<std::size_t>(c->sampleRate()) / 10;
        const double head = rms(0, window), tail = rms(s.size() - window, window);
        // The logarithm makes the limit work both ways: 3 dB is a factor of about 1.41, whether
        // the head or the tail is louder.
        EXPECT_NEAR(20.0 * std::log10(head / tail), 0.0, 3.0) << name;
    }
}

// Takes a ratio of amplitudes, hence 20 and not 10: half the amplitude is about -6 dB. A ratio of
// 0 gives minus infinity.
double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

// RMS and peak over the whole clip, as `sox FILE -n stats` reports them for the files
// `heatwave --export-sounds` writes.
double RmsDb(const AudioClip& c) {
    // Summed in double, since the squares of a long clip would overflow an int. Dividing by 32767
    // sets 0 dB at a constant full-scale signal.
    double sum = 0.0;
    for (const std::int16_t v : c.samples()) sum += static_cast<double>(v) * v;
    return Decibels(std::sqrt(sum / static_cast<double>(c.sampleCount())) / 32767.0);
}
// The peak is already a fraction of full scale, so it needs no division by 32767.
double PeakDb(const AudioClip& c) { return Decibels(c.peak()); }

TEST(ShippedSounds, EveryClipStaysInTheLoudnessBandOfItsKind) {
    // Effects (the typing ticks among them) within 3 dB of each other, the ambience loops
    // likewise and no louder than the effects, the two tunes at one loudness with peaks
    // no further apart than 2 dB (a refusal that blares over every other sound, or one
    // tune peaking at twice the other, is what this guards against).
    struct Band {
        const char* kind;
        std::vector<std::string> names;
        double spread;  // dB between the quietest and the loudest
    };
    std::vector<std::string> effects, loops, tunes;
    for (const AudioClip& c : Shipped().clips()) {
        // The name decides the kind: a "Music_" prefix makes a tune, the two ambience names are
        // loops, and all else counts as an effect. A new loop must therefore be named here, or it
        // is held to the effects' band. The conditional yields the chosen vector itself, so
        // push_back fills the real list.
        const std::string& n = c.name();
        (n.rfind("Music_", 0) == 0 ? tunes : (n == "Rainy" || n == "Summer") ? loops : effects).push_back(n);
    }
    // These counts keep the test from passing on nothing: an empty list would leave hi below lo,
    // and that negative spread would satisfy any band.
    ASSERT_EQ(tunes.size(), 2u);
    ASSERT_EQ(loops.size(), 2u);
    ASSERT_GE(effects.size(), 20u);
    // The bands copy the lists, so they can be built only after the sorting above.
    const Band bands[] = {{"effects", effects, 3.0}, {"loops", loops, 3.0}, {"tunes", tunes, 1.0}};
    double loudestLoop = -1e9, quietestEffect = 1e9;
    for (const Band& band : bands) {
        // Both start far outside any real level, so the first clip replaces both. Effects from
        // -22.5 to -20 dB would then give a spread of 2.5, inside the 3 allowed.
        double lo = 1e9, hi = -1e9;
        std::string quietest, loudest;
        for (const std::string& n : band.names) {
            // The names were read from the library's own clips, so Find cannot come back empty
            // here.
            const double rms = RmsDb(*Shipped().Find(n));
            // The comma keeps both assignments under the one if, so the name stays in step with
            // the level.
            if (rms < lo) lo = rms, quietest = n;
            if (rms > hi) hi = rms, loudest = n;
        }
        EXPECT_LE(hi - lo, band.spread) << band.kind << ": " << loudest << " is " << hi - lo << " dB louder than "
                                        << quietest;
        // Wrapped in a string to compare the text; == on two char pointers would compare
        // addresses.
        if (std::string(band.kind) == "loops") loudestLoop = hi;
        if (std::string(band.kind) == "effects") quietestEffect = lo;
    }
    // Comparing the loudest loop with the quietest effect covers every pair of the two kinds at
    // once.
    EXPECT_LE(loudestLoop, quietestEffect) << "the ambience would drown the effects";
    const AudioClip& a = *Shipped().Find(tunes[0]);
    const AudioClip& b = *Shipped().Find(tunes[1]);
    EXPECT_NEAR(PeakDb(a), PeakDb(b), 2.0) << "the tunes' peaks";
}

TEST(SoundLibrary, BadEntriesBecomeSilenceOfTheirLengthWithOneLineNamingThem) {
    struct Case {
        const char* entry;
        const char* name;
        float seconds;       // of the silence in its place
        const char* says;    // part of the message
    };
    // Each entry has a name, so it can be found again as silence. The silence keeps a usable
    // "length"; E gives none and gets 0.5 s. Entries with music get 60 s, even P, which states a
    // length of 5. Several rows fail on a relation between values: in G a crossfade of 3 s exceeds
    // the 2 s clip, and in K the melody fills 3 beats where the chords fill 4.
    const Case cases[] = {
        {R"({"name": "A", "length": 0.3, "voices": [{"wave": "sin"}]})", "A", 0.3f, "unknown wave \"sin\""},
        {R"({"name": "B", "length": 0.2, "voices": [{"wave": "sine", "lenght": 2}]})", "B", 0.2f, "unknown member \"lenght\""},
        {R"({"name": "C", "length": 0.4, "voices": [{"freq": "high"}]})", "C", 0.4f, "freq"},
        {R"({"name": "D", "length": 0.4, "voices": [{"gain": -1}]})", "D", 0.4f, "gain"},
        {R"({"name": "E", "voices": [{}]})", "E", 0.5f, "needs its length"},
        {R"({"name": "F", "length": 0.25})", "F", 0.25f, "at least one voice"},
        {R"({"name": "G", "length": 2, "loop": true, "crossfade": 3, "voices": [{}]})", "G", 2.0f, "crossfade"},
        {R"({"name": "H", "length": 1, "voices": [{"scatter": {"count": 3}}]})", "H", 1.0f, "within"},
        {R"({"name": "I", "length": 1, "voices": [{"ratio": 2}]})", "I", 1.0f, "ratio"},
        {R"({"name": "J", "length": 1, "voices": [{"env": [0.1, 0.2]}]})", "J", 1.0f, "env"},
        {R"({"name": "K", "music": {"instruments": {"p": {"voices": [{}]}}, "melody": "p",
             "sections": {"A": {"melody": "1 2 3", "chords": "1 - - -"}}, "form": ["A"]}})", "K", 60.0f,
         "melody lasts 3"},
        {R"({"name": "L", "music": {"instruments": {"p": {"voices": [{}]}}, "melody": "q",
             "sections": {"A": {"melody": "1 2 3 4", "chords": "1 - - -"}}, "form": ["A"]}})", "L", 60.0f,
         "no instrument \"q\""},
        {R"({"name": "M", "music": {"instruments": {"p": {"voices": [{}]}}, "melody": "p",
             "sections": {"A": {"melody": "1 2 9 4", "chords": "1 - - -"}}, "form": ["A", "B"]}})", "M", 60.0f,
         "\"9\""},
        {R"({"name": "N", "music": {"instruments": {"k": {"voices": [{}]}}, "grooves": {"g": {"k": "x..x"}},
             "sections": {"A": {"chords": "1 - - -", "groove": "g"}}, "form": ["A"]}})", "N", 60.0f, "16 steps"},
        {R"({"name": "O", "music": {"key": "H2", "instruments": {"p": {"voices": [{}]}}, "melody": "p",
             "sections": {"A": {"melody": "1 2 3 4", "chords": "1 - - -"}}, "form": ["A"]}})", "O", 60.0f, "key"},
        {R"({"name": "P", "length": 5, "music": {}})", "P", 60.0f, "as long as its score"},
    };
    for (const Case& c : cases) {
        // A good entry goes in front of the bad one, to show that the fault stays with its own
        // entry.
        const std::string text = std::string(R"({"sounds": [{"name": "Fine", "length": 0.1, "voices": [{}]}, )") +
                                 c.entry + "]}";
        SoundLibrary lib;
        ASSERT_TRUE(lib.LoadText(text, "test/sounds.json")) << c.name;
        // One line for each bad entry, however much is wrong with it: M has a bad note and also a
        // form naming a section "B" that it lacks, and the note is what gets reported.
        ASSERT_EQ(lib.problems().size(), 1u) << c.name;
        EXPECT_TRUE(Mentions(lib.problems(), "test/sounds.json", std::string("\"") + c.name + "\"", c.says))
            << lib.problems().front();
        const AudioClip* clip = lib.Find(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        // Exactly zero, with no tolerance: the replacement is true silence, not a quiet rendering
        // of the parts that could be read.
        EXPECT_EQ(clip->peak(), 0.0f) << c.name;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3f) << c.name;
        // Its neighbour is unharmed.
        ASSERT_NE(lib.Find("Fine"), nullptr);
        EXPECT_GT(lib.Find("Fine")->peak(), 0.0f);
    }
}

TEST(SoundLibrary, AFileThatCannotBeUsedLeavesTheLibraryEmptyAndSaysWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The second text is valid JSON but not an object, and is refused with the same message as
    // broken JSON.
    const Case cases[] = {
        {"{not json", "not usable JSON"},
        {"[1, 2]", "not usable JSON"},
        {R"({"sound": []})", "no \"sounds\" list"},
        {R"({"sounds": {"a": 1}})", "sounds"},
    };
    for (const Case& c : cases) {
        SoundLibrary lib;
        // The text is passed in directly, so the path here serves as the label that the messages
        // must carry.
        EXPECT_FALSE(lib.LoadText(c.text, "x/sounds.json")) << c.text;
        EXPECT_TRUE(lib.clips().empty());
        EXPECT_TRUE(Mentions(lib.problems(), "x/sounds.json", c.says)) << c.text;
    }
    SoundLibrary missing;
    // Load reports an unreadable file the same way: false, plus a problem line with the path. Find
    // on the empty library then returns null.
    EXPECT_FALSE(missing.Load("/nonexistent/heatwave/sounds.json"));
    EXPECT_TRUE(Mentions(missing.problems(), "/nonexistent/heatwave/sounds.json", "cannot be read"));
    EXPECT_EQ(missing.Find("ButtonClick"), nullptr);
}

TEST(SoundLibrary, NamelessAndRepeatedEntriesAreReportedAndTheFirstOfANameKept) {
    SoundLibrary lib;
    ASSERT_TRUE(lib.LoadText(R"({"sounds": [
        {"name": "Twice", "length": 0.1, "voices": [{}]},
        {"length": 0.1, "voices": [{}]},
        {"name": "Twice", "length": 0.7, "voices": [{}]},
        7
    ]})",
                             "f.json"));
    // Without a name there is nothing to find a clip by, so the nameless entry and the bare 7
    // leave no silence behind, unlike a faulty entry that has one.
    ASSERT_EQ(lib.clips().size(), 1u);
    // 0.1 s and not 0.7 s shows that the second "Twice" did not replace the first.
    EXPECT_NEAR(lib.Find("Twice")->length(), 0.1f, 1e-4f);
    // The index in the message counts from 0 over all entries, bad ones included, so the bare 7 is
    // sounds[3].
    EXPECT_TRUE(Mentions(lib.problems(), "f.json", "sounds[1]", "no name"));
    EXPECT_TRUE(Mentions(lib.problems(), "f.json", "\"Twice\"", "appears again"));
    EXPECT_TRUE(Mentions(lib.problems(), "f.json", "sounds[3]"));
}

TEST(SoundLibrary, ClipsMadeAfterTheLoadComeOutAsIfMadeAtOnce) {
    const char* text = R"({"sampleRate": 8000, "loudness": {"effects": -20, "loops": -26, "music": -18}, "sounds": [
        {"name": "Click", "length": 0.05, "voices": [{"wave": "noise", "length": 0.02}]},
        {"name": "Rain", "length": 6, "loop": true, "crossfade": 1, "voices": [{"wave": "noise", "lowpass": 900}]},
        {"name": "Tune", "music": {"tempo": 120, "instruments": {"p": {"voices": [{"wave": "pluck"}]}}, "melody": "p",
         "sections": {"A": {"melody": "1 2 3 5 | 6 5 3 2 | 1 - - - |", "chords": "1 - - - | 4 - - - | 1 - - - |"}},
         "form": ["A", "A"]}},
        {"name": "Hum", "length": 5, "voices": [{"wave": "sine", "freq": 110}]}
    ]})";
    // The same text is loaded both ways: AllNow finishes the clips inside LoadText, while
    // AfterTheLoad returns with all four still pending.
    SoundLibrary now, later;
    ASSERT_TRUE(now.LoadText(text, "t.json", SoundLibrary::Making::AllNow));
    ASSERT_TRUE(later.LoadText(text, "t.json", SoundLibrary::Making::AfterTheLoad));
    EXPECT_EQ(now.pendingCount(), 0u);
    EXPECT_EQ(later.pendingCount(), 4u);

    // A slice at a time, the first in the file first...
    int slices = 0;
    // Continue returns true while clips are left to make, so the loop ends when the library is
    // complete. The small budget forces many calls.
    while (later.Continue(0.0005)) {
        if (++slices == 1) {
            EXPECT_FALSE(later.Find("Click")->pending());
        }
    }
    // More than three slices proves that the work really was spread out; one call doing everything
    // would leave the count at 0.
    EXPECT_GT(slices, 3);
    EXPECT_EQ(later.pendingCount(), 0u);
    // False means that no library has work left, including the one finished just above.
    EXPECT_FALSE(SoundLibrary::ContinueAll(0.001));
    for (const AudioClip& c : now.clips()) {
        const AudioClip& d = *later.Find(c.name());
        // Compared sample for sample, noise included: a clip's noise may not depend on when it is
        // made or on where a slice was cut.
        EXPECT_EQ(d.samples(), c.samples()) << c.name();
    }
    // ...and levelled by their kind.
    EXPECT_NEAR(RmsDb(*now.Find("Click")), -20.0, 0.1);
    EXPECT_NEAR(RmsDb(*now.Find("Rain")), -26.0, 0.1);
    EXPECT_NEAR(RmsDb(*now.Find("Tune")), -18.0, 0.1);
    EXPECT_NEAR(RmsDb(*now.Find("Hum")), -20.0, 0.1);

    // A pending clip that is played (read) before its turn is made there and then.
    SoundLibrary again;
    ASSERT_TRUE(again.LoadText(text, "t.json", SoundLibrary::Making::AfterTheLoad));
    const AudioClip* tune = again.Find("Tune");
    // Copied while still pending. Reading the samples through the original then makes the clip,
    // and the copy must see the result.
    const AudioClip copy = *tune;
    EXPECT_EQ(tune->samples(), now.Find("Tune")->samples());
    EXPECT_FALSE(copy.pending());  // copies share what is made
    // Only "Tune" was read, so the other three of the four are still waiting.
    EXPECT_EQ(again.pendingCount(), 3u);
    // A library that goes away takes its place in the frame's work with it.
    { SoundLibrary gone = std::move(again); }
    // Three clips were pending when the library was destroyed. If its entry had stayed behind,
    // ContinueAll would still have found work, or reached a library that no longer exists.
    EXPECT_FALSE(SoundLibrary::ContinueAll(0.001));
}

TEST(SoundLibrary, TheContentFolderComesFromTheEnvironmentFirst) {
    const char* before = std::getenv("HEATWAVE_CONTENT");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("HEATWAVE_CONTENT", "/tmp", 1);
    EXPECT_EQ(SoundLibrary::ShippedPath(), "/tmp/sounds.json");
    // An unset variable is removed again and not set to an empty value. The restoring matters to
    // the rest of the process, since Shipped() asks for the same path when it first loads.
    if (before) {
        setenv("HEATWAVE_CONTENT", saved.c_str(), 1);
    } else {
        unsetenv("HEATWAVE_CONTENT");
    }
    // Asked again after the restore: a path remembered from an earlier call would fail either this
    // check or the one above.
    EXPECT_NE(SoundLibrary::ShippedPath(), "/tmp/sounds.json");
}

}  // namespace
