// game/state/Settings.h — what the player chose (a section of GameState).
//
// Only the player's choices live here, never a stop of the moment: the clock's holds are
// in ClockState, so a save of this section is what the player set. A loaded game's choices
// are copied here by the save manager before the scene starts; the settings page and the
// sound player read them from here, never from the record.
#pragma once

namespace game {

struct Settings {
    // The time switch: whether the clock runs by itself when nothing holds it. Saved as
    // the record's IsTimeNaturalPass.
    bool naturalPass = true;
    // Whether an action checks the body before it starts (IsCheckStatueBeforeAction).
    bool checkBeforeAction = true;
    // The two volumes, 0..1 (BGMvolume, sfxVolume).
    float musicVolume = 0.5f;
    float effectsVolume = 0.5f;
};

}  // namespace game
