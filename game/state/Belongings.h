// game/state/Belongings.h — the durable items, their listings and the home level (a section of GameState).
#pragma once

namespace game {

struct Belongings {};

}  // namespace game
