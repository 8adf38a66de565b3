/*
 * Climbs from a node to the root and rejects a point lying outside the rectangle of an enabled
 * mask on the way.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Node.h"

namespace engine {

bool RectMask::PassesMasks(const Node* node, Vector2 scenePoint) {
    for (const Node* n = node; n; n = n->parent()) {
        const bool passes = n->ForEachOfKind<const RectMask>(ComponentKind::RectMask, [&](const RectMask& m) {
            return !m.enabled || n->rect.ContainsWorld(scenePoint);
        });
        if (!passes) return false;
    }
    return true;
}

}  // namespace engine
