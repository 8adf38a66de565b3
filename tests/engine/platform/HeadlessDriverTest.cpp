/*
 * Feeds text commands to a HeadlessDriver and checks the JSON it answers with. The fixture builds
 * a small scene before each test and connects the driver to it, and its Run helper sends one line
 * and parses the reply. Taps leave the driver through a callback that either records the node's
 * path or gives a reason for refusing. The tests read the reply for the outcome and `tapped` or
 * the frame count for the effect on the scene.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"

using namespace engine;
using nlohmann::json;

namespace {

class HeadlessDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is registered under its name first, because Load finds it by that name.
        director.Register("Game", [](Scene& s) {
            Node* phone = s.CreateNode("Phone");
            phone->CreateChild("Apps")->CreateChild("WeatherButton");
            s.CreateNode("Hidden")->SetActive(false);
        });
        director.Load("Game");
        // The returned string is the verdict: empty means the tap went through, anything else is
        // the reason, so "hidden" reaches the caller as "tap Hidden: hidden". `tapped` is written
        // only on success.
        driver.tap = [this](Node& n) -> std::string {
            if (!n.activeInHierarchy()) return "hidden";
            tapped = n.Path();
            return {};
        };
    }
    json Run(const std::string& line) { return json::parse(driver.Execute(line)); }

    // Declared before the driver, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    SceneDirector director;
    HeadlessDriver driver{director};
    std::string tapped;
};

}  // namespace

TEST_F(HeadlessDriverTest, FramesAndSecondsAdvanceTheScene) {
    EXPECT_TRUE(Run("frames 10")["ok"]);
    EXPECT_TRUE(Run("frames 2 0.5")["ok"]);
    EXPECT_EQ(Run("seconds 1")["frames"], 60);
    const json s = Run("state");
    EXPECT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["frame"], 72);
    // 10 default frames of 1/60 s, 2 frames of 0.5 s and 60 frames for one second make 72 frames
    // and about 2.167 s.
    EXPECT_NEAR(s["elapsed"].get<double>(), 10.0 / 60 + 1.0 + 1.0, 1e-4);
}

TEST_F(HeadlessDriverTest, BadInputGetsAnErrorLineNeverACrash) {
    // Missing, negative, huge and non-numeric arguments, unknown nodes, and bytes that are not
    // UTF-8. Run parses the reply, so an error that echoed those raw bytes would fail as invalid
    // JSON.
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
    const char* lines[] = {"frames 1 0.1 5", "seconds 1 2", "tap Phone/Apps/WeatherButton now",
                           "scroll Phone 1 2", "tree Phone Apps", "state please"};
    for (const char* line : lines) {
        const json r = Run(line);
        EXPECT_FALSE(r["ok"]) << line;
        // rfind from position 0 can match only at the start, which makes it a prefix test.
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
    EXPECT_EQ(t["children"][0]["children"][0]["name"], "WeatherButton");
    const json all = Run("tree")["tree"];
    // Hidden was created after Phone, so it is the second child of the root.
    EXPECT_EQ(all["children"][1]["visible"], false);
}

TEST_F(HeadlessDriverTest, RunSkipsCommentsAndAnswersEachLine) {
    // Four lines go in and two replies come out: the comment and the blank line give none, and the
    // carriage return after "state" must not spoil the command.
    std::istringstream in("# a script\nframes 1\n\nstate\r\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), 0);
    std::istringstream lines(out.str());
    std::string first, second, third;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_FALSE(std::getline(lines, third));
    EXPECT_EQ(json::parse(second)["frame"], 1);
}
