// A rainy day in the shipped city: the open-air places close for the whole day, even
// inside their opening hours, and say so when their cards are tapped.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

const char* const kRainClosed = "今日有大雨，此处暂时关闭。";
const char* const kRainForecast = "明日将有大雨，部分露天场所将提前关闭。";
constexpr int kRain = 3;

}  // namespace

// The night market keeps 18:00 to 2:00 across midnight. A new game's second day is
// always rain, so the market that opened on the first evening is shut at half past
// midnight, its hours notwithstanding.
TEST(Rain, TheNightMarketClosesOnTheRainyDayInsideItsHours) {
    World game(1);
    const json start = game.State();
    ASSERT_EQ(start["weatherList"][1], kRain);
    ASSERT_NE(start["weatherToday"], kRain);

    game.GoTo("nightmarket");
    const json morning = game.Arrive();
    ASSERT_EQ(morning["point"]["name"], "夜市");
    for (const char* id : {"Stall", "NightSnack"}) {
        ASSERT_NE(FindCard(morning, id), nullptr) << id;
        EXPECT_FALSE((*FindCard(morning, id))["open"].get<bool>()) << id;
    }
    // Out of hours the refusal names the opening time. At dawn the night's market has
    // packed up; by the afternoon it is the evening's market that is still to come.
    EXPECT_EQ(game.TapInPanel(game.CardPath("Stall")), "");
    EXPECT_EQ(game.LastPlain(), "夜市已收摊。开放时间：18点整。");
    game.WaitUntil(At(0, 15, 0));
    EXPECT_EQ(game.TapInPanel(game.CardPath("Stall")), "");
    EXPECT_EQ(game.LastPlain(), "夜市还没出摊。开放时间：18点整。");
    EXPECT_FALSE(game.Visible(game.CardPath("Stall") + "/ConfirmButton"));

    const json evening = game.WaitUntil(At(0, 23, 30));
    EXPECT_TRUE((*FindCard(evening, "Stall"))["open"].get<bool>());
    EXPECT_EQ(game.TapInPanel(game.CardPath("Stall")), "");
    EXPECT_TRUE(game.Visible(game.CardPath("Stall") + "/ConfirmButton"));
    EXPECT_EQ(game.TapInPanel(game.CardPath("Stall") + "/CancelButton"), "");
    EXPECT_EQ(game.CountMessages(kRainForecast), 0);

    const json night = game.WaitUntil(At(1, 0, 30));
    ASSERT_EQ(night["weatherToday"], kRain);
    EXPECT_EQ(game.CountMessages(kRainForecast), 1);
    for (const char* id : {"Stall", "NightSnack"}) {
        EXPECT_FALSE((*FindCard(night, id))["open"].get<bool>()) << id;
        game.sounds.clear();
        EXPECT_EQ(game.TapInPanel(game.CardPath(id)), "") << id;
        const json refused = game.State();
        ASSERT_FALSE(refused["messages"].empty()) << id;
        EXPECT_EQ(refused["messages"].back()["text"], kRainClosed) << id;
        EXPECT_EQ(refused["messages"].back()["icon"], 4) << id;  // the map's
        EXPECT_TRUE(game.Heard("CantTip")) << id;
        EXPECT_FALSE(game.Visible(game.CardPath(id) + "/ConfirmButton")) << id;
        EXPECT_FALSE(refused["busy"].get<bool>()) << id;
    }
    EXPECT_EQ(game.CountMessages(kRainClosed), 2);
}
