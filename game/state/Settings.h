// game/state/Settings.h — what the player chose (a section of GameState).
//
// Only the player's choices live here, never a stop of the moment: the clock's holds are
// in ClockState, so a save of this section is what the player set.
#pragma once

namespace game {

struct Settings {
    // The time switch: whether the clock runs by itself when nothing holds it. Saved as
    // the record's IsTimeNaturalPass.
    bool naturalPass = true;
};

}  // namespace game
