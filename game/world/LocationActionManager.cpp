#include "game/world/LocationActionManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "game/world/LocationAction.h"

namespace game {

void LocationActionManager::Awake() { layoutGroupRect = &node->rect; }

void LocationActionManager::SetAction(LocationAction* action, int index) {
    if (index < 0) return;  // content validation refuses these; never index below zero
    const auto position = static_cast<std::size_t>(index);
    if (actions.size() <= position) actions.resize(position + 1, nullptr);
    actions[position] = action;
}

void LocationActionManager::SetActiveActions(const std::vector<int>& indexList) {
    for (LocationAction* action : actions) {
        if (!action) continue;
        action->node->SetActive(false);
        if (std::find(indexList.begin(), indexList.end(), action->index) != indexList.end()) {
            action->ShowThis();
        }
    }
    // Rebuilt now rather than at the end of the frame: the arrival scrolls the panel to
    // the cards in the same frame and needs the content's real height.
    if (!layoutGroupRect && node) layoutGroupRect = &node->rect;
    if (layoutGroupRect) {
        if (engine::LayoutGroup* layout = engine::LayoutGroup::On(layoutGroupRect->node())) layout->Rebuild();
    }
    if (scrollContentRect) {
        if (engine::LayoutGroup* layout = engine::LayoutGroup::On(scrollContentRect->node())) layout->Rebuild();
    }
}

}  // namespace game
