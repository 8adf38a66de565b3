/*
 * Hit-tests a point against a straight stroke by projecting it onto the segment and comparing the
 * distance left with half the width.
 */
#include "engine/ui/Line.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Line::ContainsLocal(Vector2 p) const {
    const float half = std::max(0.0f, width) * 0.5f;
    const Vector2 d = end - start;
    const float len2 = d.x * d.x + d.y * d.y;
    // Without length there is no direction to divide by; round caps still leave a disc.
    if (len2 == 0.0f) return roundCaps && Vector2::Distance(p, start) <= half;
    const Vector2 rel = p - start;
    const float t = (rel.x * d.x + rel.y * d.y) / len2;
    if (!roundCaps && (t < 0.0f || t > 1.0f)) return false;
    const Vector2 nearest = start + d * std::clamp(t, 0.0f, 1.0f);
    return Vector2::Distance(p, nearest) <= half;
}

}  // namespace engine
