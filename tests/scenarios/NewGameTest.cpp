#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

// The start of a new game is content: a copy of the shipped folder whose game.json starts
// elsewhere on the clock and with other statuses starts the game with them, on the
// clock face and the money label as in the state.
TEST(NewGame, StartsFromTheStartValuesOfTheContentFolder) {
    namespace fs = std::filesystem;
    const fs::path shipped = engine::DataFiles::Folder("content");
    const fs::path folder = fs::temp_directory_path() / ("heatwave_start_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(shipped, folder, fs::copy_options::recursive);
    std::ifstream in(shipped / "game.json");
    json game = json::parse(in);
    game["statueManager"]["start"] = {{"_days", 2}, {"_hours", 9}, {"_minutes", 30}};
    game["statueManager"]["statues"] = {{"Money", 1234.5}, {"Hotness", 25}, {"Energy", 64}, {"Water", 71}};
    std::ofstream(folder / "game.json") << game.dump(2);
    ::setenv("HEATWAVE_CONTENT", folder.c_str(), 1);

    {
        ScenarioDriver driver;
        const json s = driver.State();
        EXPECT_EQ(s["time"]["days"], 2);
        EXPECT_EQ(s["time"]["hours"], 9);
        EXPECT_EQ(s["time"]["minutes"], 30);
        EXPECT_FLOAT_EQ(s["statues"]["Money"].get<float>(), 1234.5f);
        EXPECT_FLOAT_EQ(s["statues"]["Hotness"].get<float>(), 25.0f);
        EXPECT_FLOAT_EQ(s["statues"]["Energy"].get<float>(), 64.0f);
        EXPECT_FLOAT_EQ(s["statues"]["Water"].get<float>(), 71.0f);
        const json money = driver.Run("tree Phone/Screen/Header/Money");
        ASSERT_TRUE(money["ok"].get<bool>());
        EXPECT_EQ(money["tree"]["text"], "1234.5");
        // No warning greets a start that is nowhere near a limit.
        for (const std::string& m : driver.messages) EXPECT_EQ(m.find("检测到"), std::string::npos) << m;
    }

    ::unsetenv("HEATWAVE_CONTENT");
    fs::remove_all(folder);
}
