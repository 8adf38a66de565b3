// The world's rules keep their part of the game in the game state and nowhere else: wired,
// what they write is the state's; never wired, they keep nothing of their own, so a
// forgotten wiring shows at once instead of running on a copy no save ever sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/state/GameState.h"
#include "game/world/DateEnd.h"
#include "game/world/MonthHistory.h"
#include "game/world/PlayerBioClock.h"
#include "game/world/PointNavigation.h"
#include "game/world/StaffLounge.h"
#include "game/world/WeatherSystem.h"

namespace {

struct Case {
    const char* what;
    // Makes the rule (wired to `state` or not), writes 7 through it and returns what the
    // rule reads back.
    std::function<int(engine::Scene&, game::GameState* state)> writeAndRead;
    std::function<int(const game::GameState&)> inState;
};

template <class T>
T* Make(engine::Scene& scene) {
    return scene.CreateNode("Rule")->AddComponent<T>();
}

}  // namespace

TEST(StateSections, AWiredRuleWritesTheGameStateAndAnUnwiredOneKeepsNothing) {
    const std::vector<Case> cases = {
        {"the player's point",
         [](engine::Scene& sc, game::GameState* st) {
             auto* r = Make<game::PointNavigation>(sc);
             r->state = st;
             r->NowPointIndex() = 7;
             return r->NowPointIndex();
         },
         [](const game::GameState& st) { return st.place.point; }},
        {"the dates",
         [](engine::Scene& sc, game::GameState* st) {
             auto* r = Make<game::DateEnd>(sc);
             r->state = st;
             r->DateSum() = 7;
             return r->DateSum();
         },
         [](const game::GameState& st) { return st.tallies.dates; }},
        {"the lounge's earnings",
         [](engine::Scene& sc, game::GameState* st) {
             auto* r = Make<game::StaffLounge>(sc);
             r->state = st;
             r->MoneySum() = 7.0f;
             return static_cast<int>(r->MoneySum());
         },
         [](const game::GameState& st) { return static_cast<int>(st.tallies.loungeEarnings); }},
        {"the bedtime",
         [](engine::Scene& sc, game::GameState* st) {
             auto* r = Make<game::PlayerBioClock>(sc);
             r->state = st;
             r->NextForceSleepTime() = game::ClockTime::FromMinutes(7);
             return r->NextForceSleepTime().TransToMinutes();
         },
         [](const game::GameState& st) { return st.body.bedtime.TransToMinutes(); }},
        {"the weather's last day",
         [](engine::Scene& sc, game::GameState* st) {
             auto* r = Make<game::WeatherSystem>(sc);
             r->month = st ? &st->weather : nullptr;
             r->Month().lastDays = 7;
             return r->LastDays();
         },
         [](const game::GameState& st) { return st.weather.lastDays; }},
        {"the month's days",
         [](engine::Scene& sc, game::GameState* st) {
             auto* r = Make<game::MonthHistory>(sc);
             r->state = st;
             r->Days().resize(7);
             return static_cast<int>(r->Days().size());
         },
         [](const game::GameState& st) { return static_cast<int>(st.history.days.size()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::GameState state;
        engine::Scene wired{"Wired", nullptr, 1};
        EXPECT_EQ(c.writeAndRead(wired, &state), 7);
        EXPECT_EQ(c.inState(state), 7);

        // Unwired: refused, and nothing kept for the next read.
        engine::Scene lone{"Lone", nullptr, 1};
        EXPECT_EQ(c.writeAndRead(lone, nullptr), 0);
    }
}
