// game/state/Settings.h — what the player chose (a section of GameState).
#pragma once

namespace game {

struct Settings {};

}  // namespace game
