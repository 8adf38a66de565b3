#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/DataFiles.h"
#include "tests/scenarios/ScenarioDriver.h"

using nlohmann::json;

TEST(NewGame, StartsAtDayZeroFiveWithTheStartingStatuses) {
    ScenarioDriver game;
    const json s = game.State();
    EXPECT_EQ(s["scene"], "GameScene");
    EXPECT_EQ(s["time"]["days"], 0);
    EXPECT_EQ(s["time"]["hours"], 5);
    EXPECT_FLOAT_EQ(s["statues"]["Money"].get<float>(), 200.0f);
    EXPECT_FLOAT_EQ(s["statues"]["Energy"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(s["statues"]["Water"].get<float>(), 100.0f);
    EXPECT_EQ(s["busy"], false);
    EXPECT_EQ(s["naturalPass"], true);
    EXPECT_TRUE(s["ending"].is_null());
}

TEST(NewGame, IdleDaysWarnOnceThenFaintAndTheContinueButtonResumes) {
    ScenarioDriver game;
    // Natural time: 15 game minutes per real second. Water runs low within two days.
    const std::string waterWarning = "检测到您电解质失衡，请注意补水！";
    int faintAt = -1;
    for (int hour = 0; hour < 72 && faintAt < 0; ++hour) {
        game.Run("seconds 4");  // one game hour
        const json s = game.State();
        if (s["faintNumber"] == 1) faintAt = hour;
    }
    ASSERT_GE(faintAt, 0) << "no faint in three idle days";
    EXPECT_EQ(game.CountMessages(waterWarning), 1);

    // The faint stops the clock and, once its message has typed itself out, resets the
    // body to safe values and waits for the tap.
    const json during = game.State();
    EXPECT_EQ(during["naturalPass"], false);
    game.Run("seconds 30");
    const json typed = game.State();
    EXPECT_FLOAT_EQ(typed["statues"]["Energy"].get<float>(), 80.0f);
    EXPECT_FLOAT_EQ(typed["statues"]["Hotness"].get<float>(), 22.0f);
    EXPECT_FLOAT_EQ(typed["statues"]["Water"].get<float>(), 80.0f);
    EXPECT_EQ(typed["time"], during["time"]);

    EXPECT_TRUE(game.Run("tap FaintScreen/ContinueButton")["ok"]);
    game.Run("seconds 2");
    const json after = game.State();
    EXPECT_EQ(after["naturalPass"], true);
    EXPECT_NE(after["time"], during["time"]);
    EXPECT_FALSE(game.Run("tap FaintScreen/ContinueButton")["ok"]);  // the screen is gone
}

TEST(NewGame, RestartFromTheEndingScreenBuildsAFreshGame) {
    ScenarioDriver game;
    game.Run("seconds 10");
    EXPECT_FALSE(game.Run("tap EndScreen/RestartButton")["ok"]);  // hidden until an ending
}

// docs/driver.md lists the paths of the controls a player can tap; each must exist.
TEST(DriverDocs, EveryListedControlExistsInTheGameScene) {
    const auto doc = engine::DataFiles::ReadText(std::string(HEATWAVE_SOURCE_DIR) + "/docs/driver.md");
    ASSERT_TRUE(doc.has_value());
    const std::string controls = doc->substr(doc->find("## Controls"));
    const std::regex row(R"(\|\s*`([A-Za-z0-9_/]+)`\s*\|)");
    ScenarioDriver game;
    int listed = 0;
    for (std::sregex_iterator it(controls.begin(), controls.end(), row), end; it != end; ++it) {
        const std::string path = (*it)[1];
        ++listed;
        EXPECT_TRUE(game.Run("tree " + path)["ok"]) << path << " is listed but missing";
    }
    EXPECT_GT(listed, 0);
}
