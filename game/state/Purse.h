// game/state/Purse.h — the player's money, counted in fen (a section of GameState).
#pragma once

#include "game/state/Money.h"

namespace game {

struct Purse {
    // What the player has; it may go below zero only through a change that is allowed to
    // (the rules that pay refuse a cost the balance cannot cover).
    Money balance;
};

}  // namespace game
