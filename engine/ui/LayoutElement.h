// engine/ui/LayoutElement.h — a component that knows how big it wants to be.
//
// Layouts ask a child's node for a LayoutElement; a child without one keeps the size of
// its rectangle. A label measures its text, a nested layout sums its children.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class LayoutElement {
public:
    virtual ~LayoutElement() = default;
    // The preferred size when laid out at most availableWidth wide (a label wraps to it).
    virtual Vector2 PreferredSize(float availableWidth) const = 0;
};

}  // namespace engine
