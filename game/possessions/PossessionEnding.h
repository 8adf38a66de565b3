// game/possessions/PossessionEnding.h — the ending an item brings when it comes into the
// player's possession (the air conditioner's).
//
// It listens to the item's change event and raises its ending on the first change whose
// fact says the item is owned: bought, listed, or owned in the record a game was loaded
// from. The ending itself shows only the first ending of a game, so repeats are harmless.
// It lives on the ending's node, so it goes when the ending goes.
#pragma once

#include "engine/core/Component.h"
#include "game/state/PossessionChange.h"

namespace game {

class GameEnd;
class Item;

class PossessionEnding final : public engine::Component {
public:
    // Scene data, set by the scene builder; without either nothing is raised.
    Item* item = nullptr;
    GameEnd* gameEnd = nullptr;

    // Subscribes before the scene starts, so the registry's start-of-game check reaches it.
    void Awake() override;
    void OnDestroy() override;

    void OnItemChanged(const PossessionChange& change);
};

}  // namespace game
