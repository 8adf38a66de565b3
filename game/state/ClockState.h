// game/state/ClockState.h — the game time and the holds that stop it (a section of GameState).
#pragma once

namespace game {

struct ClockState {};

}  // namespace game
