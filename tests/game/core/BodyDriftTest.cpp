// The body's drift as a rule on the game state alone: a status manager on a GameState on
// the stack, with no scene, no bars and no faint screen. Each clock step moves the body in
// the state; a copy of the state carries on exactly as the original does.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/StatusManager.h"
#include "game/state/GameState.h"

using game::BodyChange;
using game::BodyValue;
using game::ClockTime;
using game::GameState;
using game::StatusManager;

namespace {

// A manager on the state given, with no scene. The air at 02:00 is 22.1 degrees.
struct Rules {
    StatusManager sm;
    explicit Rules(GameState& state) {
        sm.state = &state;
        sm.BasicHotness = 22.0f;
    }
};

GameState AtTwo(float hotness, float energy, float water) {
    GameState state;
    state.clock.now = ClockTime(1, 2, 0);
    state.body.hotness = hotness;
    state.body.energy = energy;
    state.body.water = water;
    return state;
}

}  // namespace

TEST(BodyDrift, OneHourMovesTheBodyInTheState) {
    struct Case {
        const char* name;
        float energy, water;
        float energyAfter, waterAfter;
        bool waterWarningReady;
    };
    // In the comfortable air water goes 2 an hour and energy comes back 2 an hour; below
    // 30 water the thirst takes energy too, and water stops at 0.
    const Case cases[] = {
        {"comfortable", 50.0f, 80.0f, 52.0f, 78.0f, true},
        {"energy at its cap", 99.5f, 80.0f, 100.0f, 78.0f, true},
        {"crossing 30 water warns once", 50.0f, 31.0f, 52.0f - 2.0f * std::sqrt(1.0f), 29.0f, false},
        {"running dry", 50.0f, 1.0f, 52.0f - 2.0f * std::sqrt(30.0f), 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state = AtTwo(0.0f, c.energy, c.water);
        Rules rules(state);
        state.body.hotness = rules.sm.GetHotByTime(ClockTime(1, 3, 0));  // already at the air's
        state.body.hotVelocity = 0.0f;
        rules.sm.SetNowTime(ClockTime(1, 3, 0));
        EXPECT_EQ(state.clock.now.TransToMinutes(), ClockTime(1, 3, 0).TransToMinutes());
        EXPECT_NEAR(state.body.water, c.waterAfter, 1e-3f);
        EXPECT_NEAR(state.body.energy, c.energyAfter, 1e-3f);
        EXPECT_EQ(state.body.waterAlarmReady, c.waterWarningReady);
        EXPECT_FLOAT_EQ(rules.sm.PlayerWater(), state.body.water);  // the manager reads the state
    }
}

// The spring's speed is part of the body: a copy of the state taken between two steps goes
// on to the same body under a fresh manager as the original under the first.
TEST(BodyDrift, ACopyOfTheStateCarriesOnExactly) {
    GameState state = AtTwo(30.0f, 70.0f, 70.0f);  // hot from outside, in cool air
    Rules first(state);
    first.sm.SetNowTime(ClockTime(1, 2, 40));
    ASSERT_NE(state.body.hotVelocity, 2.0f);  // the spring has moved
    GameState copy = state;
    Rules second(copy);
    for (int minutes : {3 * 60, 4 * 60 + 15, 6 * 60}) {
        first.sm.SetNowTime(ClockTime(1, 0, minutes));
        second.sm.SetNowTime(ClockTime(1, 0, minutes));
    }
    EXPECT_FLOAT_EQ(copy.body.hotness, state.body.hotness);
    EXPECT_FLOAT_EQ(copy.body.hotVelocity, state.body.hotVelocity);
    EXPECT_FLOAT_EQ(copy.body.energy, state.body.energy);
    EXPECT_FLOAT_EQ(copy.body.water, state.body.water);
    EXPECT_LT(state.body.hotness, 30.0f);
}

// Every change through the setters tells the whole change, as stored after its limits; a
// restore's setting of the same figure tells nothing.
TEST(BodyDrift, EachChangeRaisesTheWholeChange) {
    GameState state = AtTwo(22.0f, 50.0f, 50.0f);
    Rules rules(state);
    std::vector<BodyChange> seen;
    rules.sm.BodyChangeEvent.Add([&](const BodyChange& c) { seen.push_back(c); });
    rules.sm.SetPlayerWater(130.0f);
    rules.sm.SetPlayerEnergy(-4.0f);  // no faint screen here: only the floor
    rules.sm.SetPlayerHotness(22.0f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].value, BodyValue::water);
    EXPECT_FLOAT_EQ(seen[0].from, 50.0f);
    EXPECT_FLOAT_EQ(seen[0].to, 100.0f);
    EXPECT_EQ(seen[1].value, BodyValue::energy);
    EXPECT_FLOAT_EQ(seen[1].from, 50.0f);
    EXPECT_FLOAT_EQ(seen[1].to, 0.0f);
    EXPECT_FLOAT_EQ(state.body.water, 100.0f);
    EXPECT_FLOAT_EQ(state.body.energy, 0.0f);
}
