/*
 * Checks how the weather page's words, colours and icons are read from JSON. Load is tried on the
 * real content folder, while Parse gets short texts written here. Both return a complete content
 * object and append one line to the problem list for a member they refuse, so a test looks at the
 * two together: the problem names the member, and the object still holds the default for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataFiles.h"
#include "game/world/WeatherContent.h"

namespace {

using game::WeatherContent;

TEST(WeatherContent, ShippedFileLoadsWithoutProblems) {
    std::vector<std::string> problems;
    const WeatherContent c = WeatherContent::Load(engine::DataFiles::Folder("content"), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The thresholds cut the scale into bands, and n of them leave n + 1 bands, each needing a
    // word.
    EXPECT_EQ(c.strs.size(), c.values.size() + 1);
    EXPECT_EQ(c.backGroundSprites.size(), 3u);
    EXPECT_EQ(c.bigIConSprites.size(), 3u);
    ASSERT_EQ(c.smallIConSprites.size(), 4u);
    EXPECT_EQ(c.smallIConSprites[3].name, "weather_rain");
}

TEST(WeatherContent, BadMembersKeepTheDefaultsAndAreNamed) {
    struct Case {
        const char* json;
        const char* problem;  // a part of the one expected line
    };
    // Each entry breaks a single rule, so one problem line is expected from each. A blank sprite
    // name among four small icons gives the same message as a wrong number of entries.
    const Case cases[] = {
        {R"({"pluscolor": "hot"})", "weather.json: pluscolor: \"hot\" is not a colour"},
        {R"({"words": {"values": [30, 20], "strs": ["a", "b"]}})", "weather.json: words: needs exactly one word more"},
        {R"({"words": {"values": [20, 30], "strs": ["a", "b", "c"]}})", "weather.json: words.values: must go from the highest"},
        {R"({"words": {"values": [30, "x"], "strs": ["a", "b", "c"]}})", "words.values[1]"},
        {R"({"bigIcons": [{"sprite": "a"}, {"sprite": "b"}]})", "weather.json: bigIcons: needs 3 entries"},
        {R"({"smallIcons": [{"sprite": "a"}, {"sprite": ""}, {"sprite": "c"}, {"sprite": "d"}]})",
         "weather.json: smallIcons: needs 4 entries"},
        {R"({"smallIcons": "weather_rain"})", "smallIcons: expected an array"},
        {R"([1, 2])", "weather.json: "},
        {R"(not json)", "weather.json: "},
    };
    const WeatherContent defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        const WeatherContent w = WeatherContent::Parse(c.json, "weather.json", problems);
        // Stops here on a wrong count, because the next check reads the first entry. Index 1 is
        // valid in the failure text, since a list that is neither empty nor of size one has at
        // least two entries.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[1]);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(w.pluscolor, defaults.pluscolor);
        EXPECT_EQ(w.strs, defaults.strs);
        EXPECT_EQ(w.bigIConSprites.size(), 3u);
        EXPECT_EQ(w.smallIConSprites[1].name, defaults.smallIConSprites[1].name);
    }
}

TEST(WeatherContent, GoodMembersAreTakenAndSizesDefaultPerPosition) {
    std::vector<std::string> problems;
    const WeatherContent w = WeatherContent::Parse(R"({
        "minuscolor": "#00112233",
        "words": {"values": [30, 20], "strs": ["热", "暖", "凉"]},
        "bigIcons": [{"sprite": "a", "width": 120, "height": 100}, {"sprite": "b"}, {"sprite": "c"}]
    })", "weather.json", problems);
    EXPECT_TRUE(problems.empty());
    // The hex pairs fill the colour's members in written order: 00, 11, 22 and 33 are 0, 17, 34
    // and 51 out of 255.
    EXPECT_EQ(w.minuscolor, (engine::Color{0.0f, 17 / 255.0f, 34 / 255.0f, 51 / 255.0f}));
    EXPECT_EQ(w.values, (std::vector<float>{30, 20}));
    EXPECT_EQ(w.strs.back(), "凉");
    EXPECT_EQ(w.bigIConSprites[0].size, (engine::Vector2{120, 100}));
    // The second icon gives no width or height, so it takes the size of the second built-in icon,
    // not that of its neighbour.
    EXPECT_EQ(w.bigIConSprites[1].size, WeatherContent().bigIConSprites[1].size);
    EXPECT_EQ(w.bigIConSprites[2].name, "c");
}

}  // namespace
