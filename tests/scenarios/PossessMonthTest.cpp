// Whole weeks of the shipped game, played by a steady worker through the driver: the
// rent on day 7, a rent that cannot be paid and is paid the next day, and the month's
// goal, the air conditioner and its ending. The figures of these runs are the balance
// notes of content/items.json.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "tests/scenarios/PossessScenario.h"

using nlohmann::json;
using namespace possess;

namespace {

constexpr const char* kPaidNotice = "已支付￥500，收款人：平淡是福（房东）。";

std::string Figures(const Diary& d) {
    std::string out = "rent paid on day " + std::to_string(d.rentDay) + ", air conditioner on day " +
                      std::to_string(d.airConditionerDay) + ", " + std::to_string(d.shifts) + " shifts, " +
                      std::to_string(d.orders) + " deliveries, " + std::to_string(d.faints) + " faints; money at dawn:";
    for (std::size_t i = 0; i < d.moneyAtDayStart.size(); ++i) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, " d%zu ¥%.0f", i, static_cast<double>(d.moneyAtDayStart[i]));
        out += buffer;
    }
    return out;
}

// The worker who also buys the air conditioner the moment the wallet holds its price.
json PlayForTheAirConditioner(Player& p, Diary& d, int lastDay) {
    return p.Play(d, [&](const json& s) {
        if (world::Money(s) >= 2999.0f && s.value("isPaidDebt", false)) {
            p.Buy("AirConditioner");
            d.airConditionerDay = world::Now(s) / (24 * 60);
            return true;
        }
        return world::Now(s) >= world::At(lastDay, 0);
    });
}

}  // namespace

TEST(Rent, AWeekOfSteadyWorkPaysTheRentOnDaySeven) {
    Player p(1);
    Diary d;
    p.Play(d, [](const json& st) { return world::Now(st) >= world::At(6, 20); });
    p.WriteScript("-before-rent.txt");
    p.Play(d, [](const json& st) { return world::Now(st) >= world::At(7, 14); });
    const json s = p.WhileTimeStands();  // a chat that began inside the last shift plays out
    if (d.rentDay < 0 && s["isPaidDebt"].get<bool>()) d.rentDay = world::Now(s) / (24 * 60);
    std::printf("steady week: %s\n", Figures(d).c_str());
    EXPECT_TRUE(s["isPaidDebt"].get<bool>());
    EXPECT_EQ(d.rentDay, 7);
    EXPECT_EQ(d.faints, 0);
    EXPECT_EQ(p.CountPlain(kPaidNotice), 1);
    EXPECT_TRUE(p.Heard("ReceiveMessage"));
    EXPECT_TRUE(p.Heard("SendMessage"));
    EXPECT_TRUE(p.Active("Phone/Screen/Header/Rent/Check"));
    EXPECT_FALSE(p.Active("Phone/RentChat"));
    EXPECT_TRUE(s["naturalPass"].get<bool>());
}

// A worker who spends the week's savings on comfort the morning the rent is due cannot
// pay at noon; the landlord asks again the next noon, when two more shifts have paid it.
TEST(Rent, TooLittleMoneyAtNoonIsAskedAgainAndPaidTheNextDay) {
    Player p(2);
    Diary d;
    p.Play(d, [](const json& st) { return world::Now(st) >= world::At(6, 20); });
    // The dearest comfort that keeps ¥400, then the cheapest, until less than ¥500 is left.
    const std::vector<std::pair<const char*, int>> shop = {{"AirCooler", 1}, {"RiceCooker", 4}, {"Fan", 0},
                                                           {"Radio", 6},     {"Shower", 3},     {"Curtain", 2},
                                                           {"Plant", 5}};
    const std::vector<float> prices = {459, 199, 129, 99, 89, 69, 29};
    json s = p.Finish();
    for (int round = 0; round < 8 && world::Money(s) >= 500.0f; ++round) {
        int pick = -1;
        for (std::size_t i = 0; i < shop.size(); ++i) {
            if (ItemState(s, shop[i].second) != 0) continue;
            if (world::Money(s) - prices[i] >= 400.0f) {
                pick = static_cast<int>(i);
                break;
            }
            pick = static_cast<int>(i);  // the cheapest left, if none keeps ¥400
        }
        if (pick < 0) break;
        p.Buy(shop[static_cast<std::size_t>(pick)].first);
        s = p.Finish();
    }
    ASSERT_LT(world::Money(s), 500.0f);
    ASSERT_LT(world::Now(s), world::At(7, 12));
    const float before = world::Money(s);

    s = p.Play(d, [](const json& st) { return world::Now(st) >= world::At(7, 12, 30); }, false);
    EXPECT_FALSE(s["isPaidDebt"].get<bool>());
    EXPECT_TRUE(p.Heard("ReceiveMessage"));
    EXPECT_EQ(p.CountPlain(kPaidNotice), 0);
    EXPECT_LE(world::Money(s), before);
    EXPECT_FALSE(p.Active("Phone/Screen/Header/Rent/Check"));

    s = p.Play(d, [](const json& st) { return world::Now(st) >= world::At(8, 14); });
    std::printf("short week: %s\n", Figures(d).c_str());
    EXPECT_TRUE(s["isPaidDebt"].get<bool>());
    EXPECT_EQ(d.rentDay, 8);
    EXPECT_EQ(p.CountPlain(kPaidNotice), 1);
    EXPECT_TRUE(p.Active("Phone/Screen/Header/Rent/Check"));
}

// The month's goal: the steady worker saves up for the air conditioner, buys it, and the
// game ends with ending 0, in the third or fourth week and never before day 15.
TEST(AirConditioner, TheSteadyWorkerBuysItLateInTheMonthAndTheGameEnds) {
    Player p(1);
    Diary d;
    PlayForTheAirConditioner(p, d, 30);
    std::printf("steady month: %s\n", Figures(d).c_str());
    json s = p.State();
    ASSERT_FALSE(s["ending"].is_null()) << Figures(d);
    EXPECT_EQ(s["ending"], 0);
    EXPECT_EQ(ItemState(s, 7), 1);
    EXPECT_GE(d.airConditionerDay, 15);
    EXPECT_LE(d.airConditionerDay, 28);
    EXPECT_EQ(d.rentDay, 7);

    // The ending screen types its text after its wait; time stands still for good.
    p.Run("seconds 12");
    s = p.State();
    EXPECT_FALSE(s["naturalPass"].get<bool>());
    const json text = p.Run("tree EndScreen/Text");
    EXPECT_NE(text["tree"]["text"].get<std::string>().find("空调师傅"), std::string::npos);
}

// A player who buys comfort early (the fan and the air cooler as soon as the wallet allows,
// with the same deliveries) gets the air conditioner days later than the steady worker.
TEST(AirConditioner, ComfortBoughtEarlyCostsDays) {
    Player steady(1);
    Diary plain;
    PlayForTheAirConditioner(steady, plain, 30);

    Player comfy(1);
    Diary comfort;
    comfy.Play(comfort, [&](const json& s) {
        for (const auto& [key, id, price] : {std::tuple{"Fan", 0, 129.0f}, std::tuple{"AirCooler", 1, 459.0f}}) {
            if (ItemState(s, id) == 0 && world::Money(s) >= price + 60.0f && !s["busy"].get<bool>()) {
                comfy.Buy(key);
                comfy.Finish();
            }
        }
        return ItemState(s, 1) == 1;
    });
    const json cooled = comfy.State();
    EXPECT_EQ(cooled["homeLevel"], 3);
    PlayForTheAirConditioner(comfy, comfort, 30);
    std::printf("comfort month: %s\n", Figures(comfort).c_str());
    ASSERT_GT(plain.airConditionerDay, 0);
    // Either later by days, or not within the month at all.
    if (comfort.airConditionerDay > 0) {
        EXPECT_GE(comfort.airConditionerDay, plain.airConditionerDay + 2);
    }
    EXPECT_EQ(comfy.State()["ending"], comfort.airConditionerDay > 0 ? json(0) : json(1));
}

// A player who never works holds the ¥200 of the start on day 7 and cannot pay.
TEST(Rent, APlayerWhoHasNotWorkedCannotPay) {
    Player p(1);
    Diary d;
    p.Play(d, [](const json& st) { return world::Now(st) >= world::At(7, 12, 30); }, false);
    const json s = p.WhileTimeStands();
    EXPECT_FALSE(s["isPaidDebt"].get<bool>());
    EXPECT_LT(world::Money(s), 500.0f);
    EXPECT_TRUE(p.Heard("ReceiveMessage"));
    EXPECT_EQ(p.CountPlain(kPaidNotice), 0);
}
