/*
 * Feeds text command lines to a HeadlessDriver and checks the JSON answers, their error wording
 * and their effect on a small scene. The fixture builds that scene and installs tap and scroll
 * callbacks, so a command's path runs from the line through the driver to a callback, which
 * records the node it was given in the fixture's fields. Tests then compare the answer with those
 * fields or with a later "state" command, which shows whether any frames ran. Limits, path rules
 * and messages are compared literally, so changing the driver's wording means changing the tables
 * here.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"

using namespace engine;
using nlohmann::json;

namespace {

// GoogleTest builds a new fixture object for each test, so frame counts and the recorded taps and
// scrolls start afresh; only the device facts outlive a test.
class HeadlessDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of the two root nodes matters: the tree test finds Hidden as the second child
        // of the scene root. Hidden is inactive so that there is a node which can be found but not
        // tapped.
        director.Register("Game", [](Scene& s) {
            Node* phone = s.CreateNode("Phone");
            phone->CreateChild("Apps")->CreateChild("WeatherButton");
            s.CreateNode("Hidden")->SetActive(false);
        });
        director.Load("Game");
        // An empty string means the tap was accepted; any other text is the reason the driver puts
        // after the path in its error. The path is recorded only after the visibility check, so a
        // refused tap leaves it unchanged.
        driver.tap = [this](Node& n) -> std::string {
            if (!n.activeInHierarchy()) return "hidden";
            tapped = n.Path();
            return {};
        };
        // Accepts whatever node it is given, so a failed scroll in these tests was refused by the
        // driver before reaching this callback.
        driver.scroll = [this](Node& n, float dy) -> std::string {
            scrolled = n.Path();
            notches = dy;
            return {};
        };
    }
    // resize sets the device facts, which every test shares.
    void TearDown() override { Device::Set(savedDevice); }
    // Parsing throws on malformed JSON, so going through this helper also checks that the answer
    // is well formed, even for broken input.
    json Run(const std::string& line) { return json::parse(driver.Execute(line)); }

    // Initialized while the fixture is being constructed, before a test body can run a resize.
    const DeviceFacts savedDevice = Device::Current();

    // Declared before the driver, which is constructed from it; members are initialized in
    // declaration order.
    SceneDirector director;
    HeadlessDriver driver{director};
    std::string tapped;
    std::string scrolled;
    float notches = 0.0f;
};

}  // namespace

TEST_F(HeadlessDriverTest, FramesAndSecondsAdvanceTheScene) {
    EXPECT_TRUE(Run("frames 10")["ok"]);
    // The second number is the time step of each frame: 2 frames of 0.5 add one second.
    EXPECT_TRUE(Run("frames 2 0.5")["ok"]);
    EXPECT_EQ(Run("seconds 1")["frames"], 60);
    const json s = Run("state");
    EXPECT_EQ(s["scene"], "Game");
    // 10 + 2 + 60 frames make 72. The first ten use the default step of 1/60 second, so the
    // elapsed time is 10/60 + 1 + 1, about 2.167 seconds.
    EXPECT_EQ(s["frame"], 72);
    EXPECT_NEAR(s["elapsed"].get<double>(), 10.0 / 60 + 1.0 + 1.0, 1e-4);
}

TEST_F(HeadlessDriverTest, BadInputGetsAnErrorLineNeverACrash) {
    // The last entry is not valid UTF-8, yet its answer must still parse as JSON although errors
    // normally quote the path.
    const char* bad[] = {"", "fly", "frames", "frames -1", "frames 1e9", "frames ten",
                         "frames 1 nan", "frames 1 -0.1", "seconds", "seconds inf",
                         "tap", "tap Phone/Nope", "tree Nope", "scroll Phone",
                         "tap \xff\xfe"};
    for (const char* line : bad) {
        const json r = Run(line);
        EXPECT_FALSE(r["ok"]) << line;
        EXPECT_TRUE(r["error"].is_string()) << line;
    }
}

TEST_F(HeadlessDriverTest, AWordTooManyIsRefusedAndChangesNothing) {
    // Each line would be a complete command without its last word, so the surplus word alone must
    // cause the refusal.
    const char* lines[] = {"frames 1 0.1 5", "seconds 1 2", "tap Phone/Apps/WeatherButton now",
                           "scroll Phone 1 2", "tree Phone Apps", "state please"};
    for (const char* line : lines) {
        const json r = Run(line);
        EXPECT_FALSE(r["ok"]) << line;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: 0 on a match, npos otherwise.
        EXPECT_EQ(r["error"].get<std::string>().rfind("usage: ", 0), 0u) << line << ": " << r["error"];
    }
    // Nothing ran: no frame advanced and nothing was tapped.
    EXPECT_EQ(Run("state")["frame"], 0);
    EXPECT_EQ(tapped, "");
}

TEST_F(HeadlessDriverTest, TapFindsNodesByPathAndReportsReasons) {
    EXPECT_TRUE(Run("tap Phone/Apps/WeatherButton")["ok"]);
    EXPECT_EQ(tapped, "Phone/Apps/WeatherButton");
    const json hidden = Run("tap Hidden");
    EXPECT_FALSE(hidden["ok"]);
    EXPECT_EQ(hidden["error"], "tap Hidden: hidden");
}

TEST_F(HeadlessDriverTest, TreeListsNamesAndActivity) {
    const json t = Run("tree Phone")["tree"];
    EXPECT_EQ(t["name"], "Phone");
    // The indices step from Phone to Apps to WeatherButton.
    EXPECT_EQ(t["children"][0]["children"][0]["name"], "WeatherButton");
    const json all = Run("tree")["tree"];
    // Without a path the tree starts at the scene root, so index 1 is Hidden: inactive nodes are
    // listed and marked, not left out.
    EXPECT_EQ(all["children"][1]["visible"], false);
}

TEST_F(HeadlessDriverTest, RunSkipsCommentsAndAnswersEachLine) {
    std::istringstream in("# a script\nframes 1\n\nstate\r\n");
    std::ostringstream out;
    // This is the driver's stream version, not the fixture's one-line helper of the same name.
    EXPECT_EQ(driver.Run(in, out), 0);
    std::istringstream lines(out.str());
    std::string first, second, third;
    std::getline(lines, first);
    std::getline(lines, second);
    // Four input lines give exactly two answers: the comment and the blank line give none, and the
    // carriage return after "state" does not spoil the command.
    EXPECT_FALSE(std::getline(lines, third));
    EXPECT_EQ(json::parse(second)["frame"], 1);
}

// Every command reads its numbers alike: the same spellings are taken, the same edges
// hold, and a refusal says whether the word was no number or a number out of range.
TEST_F(HeadlessDriverTest, NumbersAreReadAlikeByEveryCommand) {
    struct Case {
        const char* line;
        const char* error;
    };
    // A word that is no number is quoted, while an out-of-range one is repeated as typed, even
    // 1e999, which is too large for a double. The limit on seconds fits the one on frames: 166666
    // seconds at 60 frames each are 9999960 frames, and one second more would pass 10000000. In
    // the last row each margin is in range, but 50 at the top and 50 at the bottom use up the
    // height of 100.
    const Case refused[] = {
        {"frames ten", "frames N: \"ten\" is not a number"},
        {"frames 0x10", "frames N: \"0x10\" is not a number"},
        {"frames 1e", "frames N: \"1e\" is not a number"},
        {"frames .", "frames N: \".\" is not a number"},
        {"frames -1", "frames N: -1 is out of range 0..10000000"},
        {"frames 10000001", "frames N: 10000001 is out of range 0..10000000"},
        {"frames 1e308", "frames N: 1e308 is out of range 0..10000000"},
        {"frames 1e999", "frames N: 1e999 is out of range 0..10000000"},
        {"frames 1.5", "frames N: 1.5 is not a whole number"},
        {"frames 1 nan", "frames DT: \"nan\" is not a number"},
        {"frames 1 -0.1", "frames DT: -0.1 is out of range 0..10"},
        {"frames 1 10.001", "frames DT: 10.001 is out of range 0..10"},
        {"seconds inf", "seconds S: \"inf\" is not a number"},
        {"seconds 166666.5", "seconds S: 166666.5 is out of range 0..166666"},
        {"seconds -1e-3", "seconds S: -1e-3 is out of range 0..166666"},
        {"scroll Phone 1e308", "scroll DY: 1e308 is out of range -1000..1000"},
        {"scroll Phone -99999999999", "scroll DY: -99999999999 is out of range -1000..1000"},
        {"scroll Phone 1000.5", "scroll DY: 1000.5 is out of range -1000..1000"},
        {"scroll Phone three", "scroll DY: \"three\" is not a number"},
        {"resize 0 100", "resize W: 0 is out of range 1..16384"},
        {"resize 100 16385", "resize H: 16385 is out of range 1..16384"},
        {"resize 100.5 100", "resize W: 100.5 is not a whole number"},
        {"resize 100 100 1,2,3", "resize: T,R,B,L must be four margins with commas between, not 1,2,3"},
        {"resize 100 100 1,2,3,4,5", "resize: T,R,B,L must be four margins with commas between, not 1,2,3,4,5"},
        {"resize 100 100 0,0,1e9,0", "resize B: 1e9 is out of range 0..8192"},
        {"resize 100 100 0,x,0,0", "resize R: \"x\" is not a number"},
        {"resize 100 100 0,0,0,", "resize L: \"\" is not a number"},
        {"resize 100 100 50,0,50,0", "resize: T,R,B,L must be margins in pixels that leave some of the screen"},
    };
    for (const Case& c : refused) {
        const json r = Run(c.line);
        EXPECT_FALSE(r["ok"]) << c.line;
        EXPECT_EQ(r["error"], c.error) << c.line;
    }
    // None of them ran a frame or scrolled.
    EXPECT_EQ(Run("state")["frame"], 0);
    EXPECT_EQ(scrolled, "");

    struct Taken {
        const char* line;
        const char* field;
        double value;
    };
    // These rows cover a plus sign, exponents, a bare leading point, whole numbers written with
    // decimals, and values on the limits. Half a second gives 0.5 * 60 = 30 frames.
    const Taken taken[] = {
        {"frames +2", "frames", 2},         {"frames 1e1", "frames", 10},  {"frames 3.0", "frames", 3},
        {"frames 0 10", "frames", 0},       {"seconds .5", "frames", 30},  {"seconds 0", "frames", 0},
        {"resize 16384 1", "width", 16384}, {"resize 1e3 500", "width", 1000},
        {"resize 16384 16384 8192,0,0,+0", "height", 16384},
    };
    for (const Taken& t : taken) {
        const json r = Run(t.line);
        // Stops here on a refusal, because indexing a const json object with a key it lacks is
        // undefined.
        ASSERT_TRUE(r["ok"]) << t.line << ": " << r;
        EXPECT_EQ(r[t.field].get<double>(), t.value) << t.line;
    }
    // The wheel's edges are turns like any other.
    for (const auto& [word, value] : {std::pair{"1e3", 1000.0f}, {"-1000", -1000.0f}, {"-0.25", -0.25f}}) {
        ASSERT_TRUE(Run(std::string("scroll Phone/Apps ") + word)["ok"]) << word;
        // Exact comparison works because 1000, -1000 and -0.25 are all representable as floats.
        EXPECT_EQ(notches, value) << word;
        EXPECT_EQ(scrolled, "Phone/Apps");
    }
}

// A path means the same node in every command: empty names (a leading, trailing or
// repeated slash) are dropped, and slashes alone name the scene root, which tree lists
// and tap and scroll refuse alike.
TEST_F(HeadlessDriverTest, PathsNameTheSameNodeInEveryCommand) {
    for (const char* path : {"Phone/Apps/WeatherButton", "/Phone/Apps/WeatherButton", "Phone//Apps///WeatherButton/",
                             "//Phone/Apps/WeatherButton//"}) {
        // Cleared on each pass so that the result of the previous spelling cannot satisfy the
        // checks.
        tapped.clear();
        scrolled.clear();
        EXPECT_TRUE(Run(std::string("tap ") + path)["ok"]) << path;
        EXPECT_EQ(tapped, "Phone/Apps/WeatherButton") << path;
        EXPECT_TRUE(Run(std::string("scroll ") + path + " 1")["ok"]) << path;
        EXPECT_EQ(scrolled, "Phone/Apps/WeatherButton") << path;
        EXPECT_EQ(Run(std::string("tree ") + path)["tree"]["name"], "WeatherButton") << path;
    }
    const json root = Run("tree");
    for (const char* path : {"/", "////"}) {
        EXPECT_EQ(Run(std::string("tree ") + path), root) << path;
        const std::string refusal = std::string(": the path names the scene root, which is no node on screen");
        EXPECT_EQ(Run(std::string("tap ") + path)["error"], std::string("tap ") + path + refusal);
        EXPECT_EQ(Run(std::string("scroll ") + path + " 1")["error"], std::string("scroll ") + path + refusal);
    }
    // A missing node is missing in every command, with the name that was not found.
    const char* missing[][2] = {
        {"tap Phone/Nope/WeatherButton", "tap Phone/Nope/WeatherButton: missing (Phone has no Nope)"},
        {"scroll //Phone//Nope 1", "scroll //Phone//Nope: missing (Phone has no Nope)"},
        {"tree Phone/Apps/Nope/", "tree Phone/Apps/Nope/: missing (Phone/Apps has no Nope)"},
        {"tree Nope", "tree Nope: missing (the scene root has no Nope)"},
    };
    // The message begins with the path as typed, but the parentheses name the deepest node that
    // was found, with extra slashes dropped.
    for (const auto& [line, error] : missing) EXPECT_EQ(Run(line)["error"], error) << line;
}

// An answer quotes a short prefix of a runaway line, and such a line is read in time in
// proportion to its length (a quadratic reading of 10 MB would not finish here).
TEST_F(HeadlessDriverTest, AnswersToRunawayLinesStayShort) {
    const std::string huge(10'000'000, 'a');
    const std::string slashes(10'000'000, '/');
    std::string deep;
    // Two million repeats of six characters make 12 MB; the path fails at its second name, since
    // Phone has no child called Phone.
    for (int i = 0; i < 2'000'000; ++i) deep += "Phone/";
    const std::string lines[] = {
        huge,                           // an unknown command
        "tap " + huge,                  // a missing node
        "tree Phone/" + huge,           // a missing node below a found one
        "tap " + slashes,               // the scene root
        "tap Phone/Apps/" + slashes,    // a found node after a run of slashes
        "tap " + deep,                  // a long path that goes missing at once
        "frames " + std::string(10'000'000, '9'),  // a number past every range
        "frames " + huge,                          // no number
        "scroll Phone " + std::string(5'000'000, '1') + "." + std::string(5'000'000, '0'),
        "resize 100 100 " + std::string(10'000'000, ','),
    };
    for (const std::string& line : lines) {
        // Calls the driver directly because the length of the raw answer is what is measured.
        const std::string answer = driver.Execute(line);
        EXPECT_LT(answer.size(), 400u) << answer.substr(0, 400);
        const json r = json::parse(answer);
        // The tap on Phone/Apps followed by slashes succeeds and has no error to quote. The
        // refused lines must show the ellipsis that marks a shortened quote.
        if (!r["ok"]) {
            EXPECT_NE(r["error"].get<std::string>().find("…"), std::string::npos) << answer;
        }
    }
    EXPECT_EQ(tapped, "Phone/Apps");
}

// The quote is cut between characters, never inside one.
TEST_F(HeadlessDriverTest, AShortenedQuoteKeepsWholeCharacters) {
    // Each Chinese character here takes three bytes in UTF-8. Lengthening the ASCII part one byte
    // at a time shifts them against a cut at a fixed length, so it meets different offsets within
    // a character.
    for (std::size_t ascii = 70; ascii < 84; ++ascii) {
        std::string path(ascii, 'a');
        for (int i = 0; i < 10; ++i) path += "热浪";
        const std::string error = Run("tap " + path)["error"];
        EXPECT_EQ(error.find("\xEF\xBF\xBD"), std::string::npos) << ascii << ": " << error;  // no replacement character
        // The ellipsis directly before the reason proves that the path really was shortened.
        EXPECT_NE(error.find("…: missing"), std::string::npos) << error;
    }
}
