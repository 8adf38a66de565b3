// game/scene/GameStateHolder.h — owns the scene's one GameState.
//
// Built first, on a node of its own, so that every builder after it can hand
// &holder->state to the rules and views it makes. The state dies with the scene, like
// everything the scene's pointers reach.
#pragma once

#include "engine/core/Component.h"
#include "game/state/GameState.h"

namespace game {

class GameStateHolder final : public engine::Component {
public:
    GameState state;
};

}  // namespace game
