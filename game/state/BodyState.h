// game/state/BodyState.h — the player's body: hotness, energy, water (a section of GameState).
#pragma once

namespace game {

struct BodyState {};

}  // namespace game
