#include "engine/ui/RectMask.h"

#include "engine/core/Node.h"

namespace engine {

bool RectMask::PassesMasks(const Node* node, Vector2 scenePoint) {
    for (const Node* n = node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            const auto* m = dynamic_cast<const RectMask*>(c.get());
            if (m && m->enabled && !n->rect.ContainsWorld(scenePoint)) return false;
        }
    }
    return true;
}

}  // namespace engine
