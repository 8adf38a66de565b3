// The compulsory bedtime in the shipped city: 21 hours after the start (day 1, 2:00) the
// player falls asleep wherever they are, in the middle of a walk if need be.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

const char* const kTooLate = "时间太晚了。记得要在2点整前睡觉哦。";
const char* const kSleepy = "检测到您极度困倦，请立即寻找合适的地方入睡！！";

}  // namespace

TEST(ForcedSleep, TheBedtimeCutsAWalkShortAndSleepsSixHoursOnTheSpot) {
    World game(1);
    game.GoTo("fastfood");
    game.Arrive();
    ASSERT_EQ(Minutes(game.State()["nextForceSleepTime"]), At(1, 2));

    // A late shift that still ends before the bedtime leaves the player tired.
    game.WaitUntil(At(0, 21, 30));
    ASSERT_TRUE(game.Start("KitchenShift")["busy"].get<bool>());
    const json shiftDone = game.Finish();
    ASSERT_LT(Now(shiftDone), At(1, 2));
    EXPECT_EQ(game.CountPlain(kSleepy), 1);  // at 23:00, three hours before

    // Half an hour's meal would run into the bedtime: refused, nothing starts.
    const json mealAt = game.WaitUntil(At(1, 1, 35));
    const json meal = game.Start("SetMeal");
    EXPECT_EQ(game.LastPlain(), kTooLate);
    EXPECT_FALSE(meal["busy"].get<bool>());
    EXPECT_FLOAT_EQ(Money(meal), Money(mealAt));

    // Walking home takes half an hour; a quarter of it is left at the bedtime.
    game.ShowMap();
    game.WaitUntil(At(1, 1, 45));
    game.sounds.clear();
    const json walking = game.TapPoint("home");
    ASSERT_TRUE(walking["moving"].get<bool>());
    json s = game.State();
    for (int i = 0; i < 1000 && Now(s) < At(1, 2); ++i) {
        game.Run("frames 1");
        s = game.State();
    }
    const json asleep = s;
    EXPECT_TRUE(asleep["busy"].get<bool>());
    EXPECT_EQ(Minutes(asleep["nextForceSleepTime"]), At(2, 5));  // 27 hours on
    EXPECT_GE(asleep["passingMinutes"].get<int>(), 355);
    EXPECT_TRUE(game.Heard("Sleep"));
    EXPECT_TRUE(game.Active("BlackOut"));
    game.Run("frames 60");  // the screen fades to black over a second
    EXPECT_TRUE(game.Visible("BlackOut"));
    // The walk has arrived and the panel shows the cards; its arrow is always in view.
    const std::string tap = game.Tap(game.panel + "Map/ScrollButton");
    EXPECT_NE(tap.find("blocked (covered by BlackOut"), std::string::npos) << "asleep, yet tapped: " << tap;

    const json awake = game.Finish();
    // Six hours from the bedtime: the walk's remaining quarter hour was dropped.
    EXPECT_GE(Now(awake), At(1, 7, 58));
    EXPECT_LE(Now(awake), At(1, 8, 2));
    EXPECT_GT(Energy(awake), Energy(asleep) + 25.0f);
    EXPECT_LT(Water(awake), Water(asleep) - 15.0f);
    EXPECT_EQ(awake["point"]["name"], "出租屋");  // the walk still arrived
    EXPECT_FALSE(awake["moving"].get<bool>());
    EXPECT_EQ(Minutes(awake["nextForceSleepTime"]), At(2, 5));
    EXPECT_EQ(awake["faintNumber"], 0);
    EXPECT_EQ(game.CountPlain(kSleepy), 1);
    game.Run("seconds 2");
    EXPECT_FALSE(game.Active("BlackOut"));
    EXPECT_EQ(game.State()["naturalPass"], true);
}
