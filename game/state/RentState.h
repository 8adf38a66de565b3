// game/state/RentState.h — the week's rent (a section of GameState).
//
// Whether the first week's rent is paid. The rent collector takes the money and sets the
// flag in one step, so a save holds both or neither. Saved as isPaidDebt.
#pragma once

namespace game {

struct RentState {
    bool paid = false;
};

}  // namespace game
