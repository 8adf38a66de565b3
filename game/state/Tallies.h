// game/state/Tallies.h — running counts that unlock or end something (a section of GameState).
//
// The dates so far (from the sixth on, each may end the game) and what the fast-food work
// has paid so far (enough opens the staff lounge). Both saved (dateSum, moneySum); the
// earnings in yuan, as the record keeps them.
#pragma once

namespace game {

struct Tallies {
    int dates = 0;
    float loungeEarnings = 0.0f;
};

}  // namespace game
