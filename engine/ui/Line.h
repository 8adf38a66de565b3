// engine/ui/Line.h — a straight stroke between two points (the roads on the city map).
//
// The points are in the node's local space (canvas pixels, origin at the pivot), so a
// road drawn on the map node moves and scales with the map. A line catches no pointer
// by default; made a raycast target, it catches points within half its width.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Line : public Graphic {
public:
    Line() : Graphic(ComponentKind::Line) { raycastTarget = false; }

    Vector2 start{0.0f, 0.0f};
    Vector2 end{0.0f, 0.0f};
    float width = 6.0f;     // canvas pixels
    bool roundCaps = true;  // ends drawn as half discs, so joined roads look continuous

    float Length() const { return Vector2::Distance(start, end); }
    // Within half the width of the segment (and of its round caps when it has them).
    bool ContainsLocal(Vector2 p) const;
};

}  // namespace engine
