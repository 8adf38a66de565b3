// game/state/RentState.h — the week's rent (a section of GameState).
#pragma once

namespace game {

struct RentState {};

}  // namespace game
