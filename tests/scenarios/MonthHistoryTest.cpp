// The month in review as a player builds it: a day's work and its taxi, the hottest
// moment, energy and water at dawn, all in the real scene; and the stored form read back,
// whatever a damaged record holds.
#include <gtest/gtest.h>

#include <string>

#include "game/world/MonthHistory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

TEST(MonthHistory, ADaysWorkAndTaxiAreRecordedByWhatTheyWereFor) {
    World game(1);
    EXPECT_EQ(game.Tap(game.panel + "Map/TaxiToggle"), "");
    game.GoTo("fastfood");
    game.Arrive();
    game.Start("KitchenShift");
    json s = game.Finish();
    ASSERT_EQ(s["history"].size(), 1u);
    const json& today = s["history"][0];
    EXPECT_EQ(today["day"], 0);
    EXPECT_NEAR(EarnedOn(today, "后厨打工"), 80.0f, 0.01f);
    EXPECT_GT(SpentOn(today, "打车"), 0.0f);
    EXPECT_NEAR(today["earned"].get<float>() - today["spent"].get<float>(), Money(s) - 200.0f, 0.01f);
    EXPECT_FLOAT_EQ(today["money"].get<float>(), Money(s));
    EXPECT_GE(today["maxHotness"].get<float>(), 18.0f);
    EXPECT_FLOAT_EQ(today["dawnEnergy"].get<float>(), 100.0f);  // the game starts at dawn

    // The next morning opens a new day with its own dawn values.
    s = game.WaitUntil(At(1, 6));
    ASSERT_EQ(s["history"].size(), 2u);
    EXPECT_EQ(s["history"][1]["day"], 1);
    EXPECT_GE(s["history"][1]["dawnEnergy"].get<float>(), 0.0f);
    EXPECT_EQ(s["history"][1]["earned"], 0.0f);
}

TEST(MonthHistory, TheStoredFormRoundTripsAndDropsWhatCannotBeRight) {
    game::DayHistory d;
    d.day = 3;
    d.money = game::Money::FromYuan(412.5);
    d.maxHotness = 33.0f;
    d.dawnEnergy = 80.0f;
    d.dawnWater = 61.0f;
    d.faints = 1;
    d.earned = game::Money::FromYuan(170.0);
    d.spent = game::Money::FromYuan(25.0);
    d.earnedOn = {{game::MoneyCause::kCard, "搬砖", game::Money::FromYuan(170.0)}};
    d.spentOn = {{game::MoneyCause::kRent, "房租", game::Money::FromYuan(25.0)}};
    const auto back = game::MonthHistory::FromJson(game::MonthHistory::ToJson({d}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(game::MonthHistory::ToJson(back), game::MonthHistory::ToJson({d}));

    struct Case {
        const char* name;
        const char* text;
        std::size_t kept;
    };
    const Case cases[] = {
        {"not a list", R"({"day": 1})", 0},
        {"a day that is not a whole number", R"([{"day": "two"}, {"day": 1.5}])", 0},
        {"days out of order or repeated", R"([{"day": 2}, {"day": 1}, {"day": 2}, {"day": 3}])", 2},
        {"a day beyond the month's range", R"([{"day": -1}, {"day": 60}, {"day": 59}])", 1},
        {"wrong member types take their defaults", R"([{"day": 0, "money": "lots", "faints": -3, "earnedOn": 5}])", 1},
    };
    for (const Case& c : cases) {
        const auto list = game::MonthHistory::FromJson(json::parse(c.text));
        EXPECT_EQ(list.size(), c.kept) << c.name;
    }
    const auto typed = game::MonthHistory::FromJson(json::parse(cases[4].text));
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].money, game::Money());
    EXPECT_EQ(typed[0].faints, 0);
    EXPECT_TRUE(typed[0].earnedOn.empty());
}
