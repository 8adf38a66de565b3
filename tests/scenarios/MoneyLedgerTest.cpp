// The shipped game's money as a ledger: a week and more of shifts, deliveries, the rent, a
// purchase, a market sale and an evening stall, played through the driver. Every change is
// raised as one fact, and the facts add up to the purse exactly, to the fen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "game/state/MoneyCause.h"
#include "game/core/StatusManager.h"
#include "game/state/Money.h"
#include "tests/scenarios/PossessScenario.h"

using game::Money;
using game::MoneyCause;
using nlohmann::json;
using namespace possess;

namespace {

// Yuan as the driver prints them are exact to the fen: no float drift left in the number.
bool ExactYuan(double yuan) { return Money::FromYuan(yuan).ToYuan() == yuan; }

}  // namespace

TEST(MoneyLedger, EveryChangeOfAPlayedWeekAddsUpToThePurseToTheFen) {
    Player p(1);
    game::StatusManager* sm = p.director.current()->FindComponent<game::StatusManager>();
    ASSERT_NE(sm, nullptr);
    const Money start = sm->Balance();
    Money sum;
    std::map<MoneyCause, int> seen;
    std::set<std::string> cards;
    bool balancesFollow = true;
    bool wholeJiao = true;
    sm->MoneyChangeEvent.Add([&](const game::MoneyChange& c) {
        sum += c.amount;
        ++seen[c.cause];
        if (c.cause == MoneyCause::kCard) cards.insert(c.card);
        balancesFollow = balancesFollow && c.balance == start + sum && !c.amount.IsZero();
        // Whole jiao at every change, a pay's share in mid-pass too: the header's one
        // decimal place is then the very balance the checks compare.
        wholeJiao = wholeJiao && c.balance.Fen() % 10 == 0;
    });

    // A plant bought and listed straight away: it sells on its own within hours.
    p.Buy("Plant");
    p.Finish();
    p.List("Plant", {0, 1, 2});
    Diary d;
    p.Play(d, [](const json& st) { return world::Now(st) >= world::At(7, 14); });
    p.WhileTimeStands();
    // An evening at the night market's stall, whatever it draws.
    p.WaitUntil(world::At(7, 18));
    p.GoTo("nightmarket");
    p.Arrive();
    p.Start("Stall");
    const json s = p.Finish();

    ASSERT_TRUE(s["ending"].is_null());
    EXPECT_TRUE(balancesFollow);
    EXPECT_TRUE(wholeJiao);
    EXPECT_EQ(sm->Balance(), start + sum);
    EXPECT_EQ(Money::FromYuan(world::Money(s)), sm->Balance());
    EXPECT_TRUE(ExactYuan(s["statues"]["Money"].get<double>())) << s["statues"]["Money"].dump();
    for (const MoneyCause cause : {MoneyCause::kCard, MoneyCause::kRent, MoneyCause::kDelivery, MoneyCause::kShop,
                                   MoneyCause::kMarket}) {
        EXPECT_GT(seen[cause], 0) << game::Caption(cause);
    }
    EXPECT_TRUE(cards.count("后厨打工") && cards.count("摆地摊"));
    EXPECT_EQ(seen[MoneyCause::kOther], 0);  // every change names what it was for

    // The month in review holds the same ledger: what each day earned less what it spent.
    Money reviewed;
    for (const json& day : s["history"]) {
        EXPECT_TRUE(ExactYuan(day["money"].get<double>()));
        reviewed += Money::FromYuan(day["earned"].get<double>()) - Money::FromYuan(day["spent"].get<double>());
    }
    EXPECT_EQ(reviewed, sum);
    EXPECT_EQ(Money::FromYuan(s["history"].back()["money"].get<double>()), sm->Balance());
}
