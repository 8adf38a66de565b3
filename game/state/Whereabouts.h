// game/state/Whereabouts.h — where the player is on the map (a section of GameState).
//
// The index of the way point the player stands at, or last stood at while walking. Saved
// as nowPointIndex.
#pragma once

namespace game {

struct Whereabouts {
    int point = 0;
};

}  // namespace game
