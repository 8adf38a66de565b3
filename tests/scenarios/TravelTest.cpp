// Crossing the shipped city in the real game scene, through the driver's taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenarios/ScenarioDriver.h"

using nlohmann::json;

namespace {

int Minutes(const json& s) {
    return (s["time"]["days"].get<int>() * 24 + s["time"]["hours"].get<int>()) * 60 + s["time"]["minutes"].get<int>();
}

bool HasCard(const json& s, const std::string& name) {
    for (const auto& c : s["cards"]) {
        if (c["name"] == name) return true;
    }
    return false;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Where the travel panel hangs: beside the phone, or inside its screen when upright.
std::string Panel(bool portrait) { return portrait ? "Phone/Screen/Travel/TravelPanel/" : "Play/TravelPanel/"; }

}  // namespace

class Travel : public ::testing::TestWithParam<bool> {};

TEST_P(Travel, WalkingToTheStorePassesTenMinutesAndShowsItsCards) {
    const bool portrait = GetParam();
    ScenarioDriver game(1, portrait ? "phone" : "desktop");
    const std::string panel = Panel(portrait);
    const json start = game.State();
    EXPECT_EQ(start["point"]["name"], "出租屋");
    EXPECT_TRUE(HasCard(start, "睡觉"));

    ASSERT_TRUE(game.Run("tap " + panel + "Map/ScrollButton")["ok"]);
    game.Run("seconds 2");
    // On an upright phone the map may lie partly outside the panel's view: turn the wheel
    // down a notch at a time until the store comes into sight, as a player would.
    const std::string store = panel + "Scroll/Content/Map/Point_store";
    for (int notch = 0; notch < 20 && !game.Run("tree " + store)["tree"]["visible"].get<bool>(); ++notch) {
        game.Run("scroll " + panel + "Scroll -1");
    }
    const json before = game.State();
    ASSERT_TRUE(game.Run("tap " + store)["ok"]);
    EXPECT_EQ(game.State()["busy"], true);
    // Ten minutes at pass speed take 0.13 s; the marker's animation lasts as long.
    game.Run("frames 12");
    const json there = game.State();
    EXPECT_EQ(there["point"]["name"], "便利店");
    EXPECT_EQ(there["busy"], false);
    EXPECT_EQ(there["moving"], false);
    // The clock's own flow may add its minute around the trip.
    EXPECT_GE(Minutes(there) - Minutes(before), 10);
    EXPECT_LE(Minutes(there) - Minutes(before), 11);
    EXPECT_FALSE(HasCard(there, "睡觉"));
    EXPECT_TRUE(HasCard(there, "夜班收银"));
    ASSERT_FALSE(game.messages.empty());
    EXPECT_EQ(game.messages.back().rfind("已到达便利店，最高温：", 0), 0u) << game.messages.back();
}

INSTANTIATE_TEST_SUITE_P(Layouts, Travel, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Portrait" : "Landscape";
                         });

TEST(Travel, TheSiteNeedsATaxiAndTheTaxiCannotEnterThePark) {
    ScenarioDriver game;
    const std::string panel = Panel(false);
    game.Run("tap " + panel + "Map/ScrollButton");
    game.Run("seconds 2");

    ASSERT_TRUE(game.Run("tap " + panel + "Scroll/Content/Map/Point_site")["ok"]);
    EXPECT_EQ(game.State()["point"]["name"], "出租屋");
    EXPECT_EQ(game.messages.back(), "无法到达目标地点，请更换出行方式。");

    ASSERT_TRUE(game.Run("tap " + panel + "Map/TaxiToggle")["ok"]);
    ASSERT_TRUE(game.Run("tap " + panel + "Scroll/Content/Map/Point_park")["ok"]);
    EXPECT_EQ(game.State()["moving"], false);
    EXPECT_EQ(game.messages.back(), "无法到达目标地点，请更换出行方式。");

    // Home, the store and the ring road: 55 minutes on the map, 18 in the taxi, ¥16.
    const json start = game.State();
    ASSERT_TRUE(game.Run("tap " + panel + "Scroll/Content/Map/Point_site")["ok"]);
    const json riding = game.State();
    EXPECT_FLOAT_EQ(riding["statues"]["Money"].get<float>(), 200.0f - 16.0f);
    EXPECT_TRUE(Contains(game.messages, "已为您叫到车，本次行程预计费用为￥16。"));
    game.Run("frames 18");
    const json there = game.State();
    EXPECT_EQ(there["point"]["name"], "工地");
    EXPECT_EQ(there["moving"], false);
    EXPECT_GE(Minutes(there) - Minutes(start), 18);
    EXPECT_LE(Minutes(there) - Minutes(start), 19);
    EXPECT_FLOAT_EQ(there["statues"]["Money"].get<float>(), 184.0f);
}
