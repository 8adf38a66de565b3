// game/world/LocationActionManager.h — holds every action card, by number, and shows the
// ones that belong to the player's current map point.
//
// The cards are children of this component's node; each registers itself in its creation
// step and takes the manager's status manager. The map calls SetActiveActions on arrival.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class LocationAction;
class StatusManager;

class LocationActionManager final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    StatusManager* statusManager = nullptr;  // handed to every registered card
    engine::RectTransform* scrollContentRect = nullptr;  // the scroll view's content

    void Awake() override;

    // Stores the card at position index, growing the list with empty places.
    void SetAction(LocationAction* action, int index);
    // Hides every card, shows those numbered in indexList that are active, and lays the
    // list and the scroll content out at once so they fit in this very frame.
    void SetActiveActions(const std::vector<int>& indexList);

    // Position = action number; empty places are null.
    const std::vector<LocationAction*>& Actions() const { return actions; }

private:
    std::vector<LocationAction*> actions;
    engine::RectTransform* layoutGroupRect = nullptr;
};

}  // namespace game
