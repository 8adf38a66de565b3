// game/persistence/SaveButton.h — a save slot, as the rest of the game talks to it.
//
// The sleep schedule writes the automatic slot whenever a voluntary sleep stops; it holds
// the slot through this interface and does nothing when it has none, so the game runs
// the same whether or not the scene was given a slot.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SaveButton : public engine::Component {
public:
    // Writes the current game into this slot.
    virtual void LetSaveManagerSaveData() = 0;
};

}  // namespace game
