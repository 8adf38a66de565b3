// engine/ui/RectMask.h — clips its node's descendants to the node's rectangle.
//
// The renderer cuts what is drawn below an enabled mask to the mask's rectangle (nested
// masks intersect), and hit testing ignores the parts that are cut away: a point outside
// the mask never reaches the masked children, so a list scrolled out of its viewport
// cannot be tapped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Node;

class RectMask : public Component {
public:
    RectMask() : Component(ComponentKind::RectMask) {}

    // True when no enabled mask at or above the node cuts away the scene-space point.
    static bool PassesMasks(const Node* node, Vector2 scenePoint);
};

}  // namespace engine
