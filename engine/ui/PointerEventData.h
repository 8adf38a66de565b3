// engine/ui/PointerEventData.h — what a control is told about the pointer.
//
// Positions are screen pixels (origin top-left, y down; see Camera.h). Controls that need
// a position on themselves convert it with Canvas::ScreenToLocal and `camera`.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;

struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous event of this press
    float wheelDelta = 0.0f;  // wheel notches; positive = turned away from the player (up)
    const Camera* camera = nullptr;
};

}  // namespace engine
