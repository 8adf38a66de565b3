/*
 * Checks how JSON becomes a GameContent: the shipped file must load without complaint, and bad
 * input must still give usable values. Load and Parse return a whole object in each case and add
 * messages to the caller's problems list, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataFiles.h"
#include "game/scene/GameContent.h"

using game::GameContent;

TEST(GameContent, ShippedFileLoadsWithoutProblems) {
    std::vector<std::string> problems;
    const GameContent c = GameContent::Load(engine::DataFiles::Folder("content"), problems);
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FLOAT_EQ(c.TimeMulti, 15.0f);
    EXPECT_FLOAT_EQ(c.statues.Money, 200.0f);
    EXPECT_EQ(c.start.Hours(), 5);
    for (const std::string& t : c.endTexts) EXPECT_FALSE(t.empty());
    EXPECT_EQ(c.faceSprites.size(), c.faceValues.size() + 1);
}

TEST(GameContent, BadMembersKeepDefaultsAndAreNamed) {
    std::vector<std::string> problems;
    const GameContent c = GameContent::Parse(R"({
        "statueManager": {"TimeMulti": "fast", "statues": {"Money": 50, "Energy": 900}},
        "header": {"HotColor": "red"},
        "face": {"values": [30], "sprites": ["a"]},
        "endings": {"list": [{"sprite": "x", "text": "only one"}]}
    })", "game.json", problems);
    EXPECT_FLOAT_EQ(c.TimeMulti, 15.0f);
    EXPECT_FLOAT_EQ(c.statues.Money, 50.0f);
    EXPECT_FLOAT_EQ(c.statues.Energy, 100.0f);
    EXPECT_EQ(c.HotColor, engine::Color::Hex(0xE8553D));
    // One value with one sprite breaks the rule of one sprite more than values, so the default six
    // stay.
    EXPECT_EQ(c.faceSprites.size(), 6u);
    EXPECT_EQ(c.endSprites[0], "x");
    // A short list replaces only the entries it has.
    EXPECT_EQ(c.endSprites[1], "end_1");
    // A message counts only if it also starts with the file name.
    const auto mentions = [&](const char* what) {
        for (const auto& p : problems) {
            if (p.find(what) != std::string::npos && p.rfind("game.json", 0) == 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(mentions("TimeMulti"));
    EXPECT_TRUE(mentions("Energy"));
    EXPECT_TRUE(mentions("HotColor"));
    EXPECT_TRUE(mentions("face"));
    EXPECT_TRUE(mentions("endings.list"));
}

TEST(GameContent, TextThatIsNotJsonFallsBackWhole) {
    std::vector<std::string> problems;
    const GameContent c = GameContent::Parse("{not json", "game.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_FLOAT_EQ(c.BasicHotness, 18.0f);
}
