// sim/BalanceCheck.h — the balance targets of the shipped content, checked by playing.
//
//   - a sensible player pays the rent by day 7 and buys the air conditioner between day
//     18 and day 28 in at least 80 % of games;
//   - a careless player faints within the first five days in at least 80 % of games;
//   - an idle player cannot pay the rent on day 7 and buys nothing, in every game;
//   - no single action repeated forever ends the month better than mixed play: every
//     work card's one-trick player (RepeatStrategy: the sensible player's care of the
//     body, that one card for money) has a median score no higher than the sensible
//     player's. A game lost to faints scores 0, the air conditioner bought on day d
//     3,000 + 100 × (30 − d), any other game its last day's money.
// A target this build cannot judge (no rent, no shop yet) is reported as skipped, never
// as met.
#pragma once

#include <string>

#include "sim/SimCity.h"

namespace sim {

class BalanceCheck {
public:
    // Plays `games` games of each strategy; prints one line per target; true when every
    // judged target holds.
    static bool Run(const SimCity& city, int games, std::uint32_t seed, int jobs);
};

}  // namespace sim
