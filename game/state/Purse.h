// game/state/Purse.h — the player's money, counted in fen (a section of GameState).
#pragma once

namespace game {

struct Purse {};

}  // namespace game
