// game/state/SideGameProgress.h — the side game's progress (a section of GameState).
#pragma once

namespace game {

struct SideGameProgress {};

}  // namespace game
