// game/state/StatusesSet.h — the clock, the body and the money set outright, as one fact.
//
// Most changes of the statuses are changes with a story (a pay, a drink, a game minute)
// and travel as MoneyChange, BodyChange and the clock's events. A few are not: a new game
// puts the start figures in place, a loaded game puts the record's, and a rule or a test
// may store a figure directly without a warning. Those are told once, with everything the
// player is shown, so whoever shows the statuses needs nothing else to catch up.
#pragma once

#include "game/state/ClockTime.h"
#include "game/state/Money.h"

namespace game {

struct StatusesSet {
    ClockTime now;
    float hotness = 0.0f;  // degrees
    float energy = 0.0f;   // 0..100
    float water = 0.0f;    // 0..100
    Money balance;
};

}  // namespace game
