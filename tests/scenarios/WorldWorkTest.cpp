// Working for money in the shipped city: a kitchen shift's pay and report, and the staff
// lounge that four shifts open.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

const char* const kLoungeOpens = "由于您这些天的贡献，现在起您可以进入员工休息室。";
const char* const kShiftPay = "近期收支：您收入了￥80！";

}  // namespace

class Work : public ::testing::TestWithParam<bool> {};

TEST_P(Work, AKitchenShiftPaysOverItsFourHoursAndReportsTheIncome) {
    World game(1, GetParam());
    game.GoTo("fastfood");
    const json there = game.Arrive();
    ASSERT_EQ(there["point"]["name"], "快餐店");
    ASSERT_NE(FindCard(there, "KitchenShift"), nullptr);

    const json before = game.State();
    const json start = game.Start("KitchenShift");
    EXPECT_TRUE(start["busy"].get<bool>());
    EXPECT_TRUE((*FindCard(start, "KitchenShift"))["running"].get<bool>());
    EXPECT_TRUE(game.Heard("Ok"));                   // work has no start sound of its own
    EXPECT_LT(Money(start), Money(there) + 2.0f);    // income is never paid up front

    game.Run("frames 96");  // half the shift: four hours at 75 game minutes a second
    const json half = game.State();
    EXPECT_TRUE(half["busy"].get<bool>());
    EXPECT_GT(Money(half), Money(there) + 30.0f);
    EXPECT_LT(Money(half), Money(there) + 60.0f);
    EXPECT_EQ(game.CountPlain(kShiftPay), 0);

    const json done = game.Finish();
    EXPECT_FLOAT_EQ(Money(done), Money(there) + 80.0f);
    EXPECT_GE(Now(done) - Now(start), 239);
    EXPECT_LE(Now(done) - Now(start), 241);
    EXPECT_LT(Energy(done), Energy(there) - 25.0f);
    EXPECT_LT(Water(done), Water(there) - 12.0f);
    EXPECT_FALSE((*FindCard(done, "KitchenShift"))["running"].get<bool>());
    EXPECT_EQ(game.CountPlain(kShiftPay), 1);
    EXPECT_TRUE(std::regex_search(game.messages.back(), std::regex("<color=#[0-9A-F]{8}>￥80</color>！$")))
        << game.messages.back();
    EXPECT_TRUE(game.Heard("Earn_Money"));

    // Eight hours from the start before the next shift; the refusal names that time.
    const json& card = *FindCard(done, "KitchenShift");
    EXPECT_GE(Minutes(card["nextUseTime"]), Now(before) + 8 * 60);
    EXPECT_LE(Minutes(card["nextUseTime"]), Now(start) + 8 * 60);
    const json again = game.Start("KitchenShift");
    EXPECT_FALSE(again["busy"].get<bool>());
    const int next = Minutes(card["nextUseTime"]) % (24 * 60);
    const std::string when = std::to_string(next / 60) + "点" + (next % 60 ? std::to_string(next % 60) + "分" : "整");
    EXPECT_EQ(game.LastPlain(), "太早啦，等到" + when + "再试试吧！");
    EXPECT_TRUE(game.Heard("CantTip"));
    EXPECT_FLOAT_EQ(Money(again), Money(done));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Work, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Portrait" : "Landscape";
                         });

// The lounge opens at ¥320 of kitchen pay: the fourth ¥80 shift. Two days of play at two
// shifts a day (the eight-hour cooldown): two shifts with a meal between, a night at home
// with water before and after, the third and the fourth shift, another night, then a
// fifth that must not announce the lounge again.
TEST(StaffLounge, OpensOnceWhenTheKitchenShiftsReachTheThreshold) {
    World game(1);
    game.GoTo("fastfood");
    game.Arrive();
    auto shift = [&game] {
        const json s = game.State();
        if (const json* card = FindCard(s, "KitchenShift")) game.WaitUntil(Minutes((*card)["nextUseTime"]));
        EXPECT_TRUE(game.Start("KitchenShift")["busy"].get<bool>());
        return game.Finish();
    };
    auto meal = [&game] {
        EXPECT_TRUE(game.Start("SetMeal")["busy"].get<bool>());
        game.Finish();
    };
    auto drinkTwice = [&game] {
        for (int i = 0; i < 2; ++i) {
            const json s = game.State();
            game.WaitUntil(Minutes((*FindCard(s, "HomeHotWater"))["nextUseTime"]));
            EXPECT_TRUE(game.Start("HomeHotWater")["busy"].get<bool>());
            game.Finish();
        }
    };
    // Home, water, bed, water, and back to the kitchen.
    auto night = [&] {
        game.GoTo("home");
        game.Arrive();
        drinkTwice();
        EXPECT_TRUE(game.Start("HomeSleep")["busy"].get<bool>());
        game.Finish();
        drinkTwice();
        game.GoTo("fastfood");
        return game.Arrive();
    };

    for (int i = 0; i < 3; ++i) {
        if (i == 2) {
            EXPECT_EQ(FindCard(night(), "StaffLounge"), nullptr);
        }
        const json s = shift();
        EXPECT_EQ(FindCard(s, "StaffLounge"), nullptr) << "open after " << i + 1 << " shifts";
        meal();
    }
    EXPECT_EQ(game.CountPlain(kShiftPay), 3);
    EXPECT_EQ(game.CountMessages(kLoungeOpens), 0);

    const json fed = game.State();
    const json* ready = FindCard(fed, "KitchenShift");
    ASSERT_NE(ready, nullptr);
    game.WaitUntil(Minutes((*ready)["nextUseTime"]));
    ASSERT_TRUE(game.Start("KitchenShift")["busy"].get<bool>());
    game.sounds.clear();  // the start's own "Ok"
    const json fourth = game.Finish();
    EXPECT_EQ(game.CountPlain(kShiftPay), 4);
    EXPECT_EQ(game.CountMessages(kLoungeOpens), 1);
    EXPECT_TRUE(game.Heard("Ok"));
    // The unlock refreshes the cards on the spot, without a trip.
    const json* lounge = FindCard(fourth, "StaffLounge");
    ASSERT_NE(lounge, nullptr);
    EXPECT_EQ((*lounge)["name"], "员工休息室");
    EXPECT_TRUE((*lounge)["open"].get<bool>());

    // A bed like the others: in the small hours after a night's sleep it is too early to
    // sleep in it.
    night();
    game.Run("frames 30");
    const json refused = game.Start("StaffLounge");
    EXPECT_FALSE(refused["busy"].get<bool>());
    EXPECT_EQ(game.LastPlain().rfind("时间太早，您现在还无法入眠。", 0), 0u) << game.LastPlain();
    EXPECT_EQ(game.TapInPanel(game.CardPath("StaffLounge") + "/CancelButton"), "");

    meal();
    const json fifth = shift();
    EXPECT_EQ(game.CountPlain(kShiftPay), 5);
    EXPECT_EQ(game.CountMessages(kLoungeOpens), 1);
    EXPECT_NE(FindCard(fifth, "StaffLounge"), nullptr);
    EXPECT_EQ(fifth["faintNumber"], 0);
}
