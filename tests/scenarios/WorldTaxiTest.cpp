// Taxi rides in the shipped city: the fare the call announces is what leaves the wallet,
// the ride takes a third of the walk, and a player who cannot pay stays put.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

const char* const kCannotPay = "余额不足，无法叫车。";

// The fare named by the last "taxi called" notice, or -1.
int AnnouncedFare(const World& game) {
    static const std::regex called("^已为您叫到车，本次行程预计费用为￥([0-9]+)。$");
    for (auto it = game.messages.rbegin(); it != game.messages.rend(); ++it) {
        std::smatch m;
        const std::string text = Plain(*it);
        if (std::regex_match(text, m, called)) return std::stoi(m[1]);
    }
    return -1;
}

}  // namespace

// Home and the building site are 55 minutes apart by road (the ring road is car-only):
// 18 minutes in the taxi and ¥16 each way. Twelve rides spend ¥192 of the ¥200; the
// thirteenth cannot be paid, while the ¥7 hop to the store still can.
TEST(Taxi, EachRidePaysTheAnnouncedFareUntilTheMoneyRunsOut) {
    World game(1);
    game.ShowMap();
    ASSERT_EQ(game.Tap(game.panel + "Map/TaxiToggle"), "");
    ASSERT_TRUE(game.State()["taxi"].get<bool>());

    const char* const places[] = {"site", "home"};
    const char* const names[] = {"工地", "出租屋"};
    for (int ride = 0; ride < 12; ++ride) {
        const int to = ride % 2 == 0 ? 0 : 1;
        game.ShowMap();
        const json before = game.State();
        const json called = game.TapPoint(places[to]);
        ASSERT_EQ(AnnouncedFare(game), 16) << "ride " << ride;
        // Paid when the taxi is called, before the ride has begun.
        EXPECT_FLOAT_EQ(Money(called), Money(before) - 16.0f) << "ride " << ride;
        EXPECT_TRUE(called["moving"].get<bool>());
        EXPECT_TRUE(game.Heard("Spend_Money"));

        const json there = game.Arrive();
        EXPECT_EQ(there["point"]["name"], names[to]);
        EXPECT_GE(Now(there) - Now(before), 18) << "ride " << ride;
        EXPECT_LE(Now(there) - Now(before), 19) << "ride " << ride;
        EXPECT_EQ(game.LastPlain().rfind(std::string("已到达") + names[to] + "，最高温：", 0), 0u)
            << game.LastPlain();
        EXPECT_FLOAT_EQ(Money(there), 200.0f - 16.0f * static_cast<float>(ride + 1));
    }

    // ¥8 at home: the site's ¥16 is refused, nothing moves and no trip's time passes.
    game.ShowMap();
    game.sounds.clear();
    const json broke = game.State();
    ASSERT_FLOAT_EQ(Money(broke), 8.0f);
    const json refused = game.TapPoint("site");
    EXPECT_EQ(game.LastPlain(), kCannotPay);
    EXPECT_TRUE(game.Heard("CantTip"));
    EXPECT_FALSE(game.Heard("Spend_Money"));
    EXPECT_FALSE(refused["moving"].get<bool>());
    EXPECT_FALSE(refused["busy"].get<bool>());
    EXPECT_EQ(refused["passingMinutes"], 0);
    EXPECT_FLOAT_EQ(Money(refused), 8.0f);
    EXPECT_LE(Now(refused) - Now(broke), 1);  // one frame of natural time
    game.Run("seconds 1");
    const json later = game.State();
    EXPECT_EQ(later["point"]["name"], "出租屋");
    EXPECT_FLOAT_EQ(Money(later), 8.0f);
    EXPECT_EQ(game.CountPlain(kCannotPay), 1);

    // The store is ten minutes away: ¥7, three minutes in the taxi.
    const json atHome = game.State();
    const json hop = game.TapPoint("store");
    EXPECT_EQ(AnnouncedFare(game), 7);
    EXPECT_FLOAT_EQ(Money(hop), 1.0f);
    const json store = game.Arrive();
    EXPECT_EQ(store["point"]["name"], "便利店");
    EXPECT_GE(Now(store) - Now(atHome), 3);
    EXPECT_LE(Now(store) - Now(atHome), 4);
}
