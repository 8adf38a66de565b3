// engine/ui/CanvasGroup.h — opacity and input switches for a whole subtree.
//
// Groups nest: the alpha a node is drawn with is the product of the alphas of every
// enabled group at or above it, and one group anywhere above that is not interactable or
// does not block raycasts switches that off for everything below. A group that does not
// block raycasts lets the pointer through to whatever lies underneath (a page that is
// still opening takes no taps). A disabled group component has no effect.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(ComponentKind::CanvasGroup) {}

    float alpha = 1.0f;  // 0..1; values outside are clamped when used
    bool interactable = true;
    bool blocksRaycasts = true;

    void Awake() override;
    void OnDestroy() override;

    // What a node inherits from the groups at and above it (a null node: defaults).
    static float EffectiveAlpha(const Node* node);
    static bool IsInteractable(const Node* node);
    static bool BlocksRaycasts(const Node* node);

private:
    friend class CanvasUpdateRegistry;
    // The switches as the interface service last saw them (it re-colours the controls
    // below when they change).
    bool seenEnabled_ = true;
    bool seenInteractable_ = true;
};

}  // namespace engine
