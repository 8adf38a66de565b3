/*
 * Works out a node's inherited opacity and input switches on demand by walking its parents up to
 * the root; nothing is cached, so a changed field counts at the next query. Awake and OnDestroy
 * sign the group in and out of the scene's registry.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

namespace {

// Calls f on every enabled group from node up to the root; f returns false to stop.
template <class F>
void ForEachGroupAbove(const Node* node, F&& f) {
    for (const Node* n = node; n; n = n->parent()) {
        const bool goOn = n->ForEachOfKind<const CanvasGroup>(ComponentKind::CanvasGroup, [&](const CanvasGroup& g) {
            return !g.enabled || f(g);
        });
        if (!goOn) return;
    }
}

}  // namespace

void CanvasGroup::Awake() {
    seenEnabled_ = enabled;
    seenInteractable_ = interactable;
    CanvasUpdateRegistry::Of(scene()).Add(this);
}

void CanvasGroup::OnDestroy() {
    // Find rather than Of: going away must not add a registry to a scene that has none.
    if (auto* r = CanvasUpdateRegistry::Find(scene())) r->Remove(this);
}

float CanvasGroup::EffectiveAlpha(const Node* node) {
    float a = 1.0f;
    ForEachGroupAbove(node, [&](const CanvasGroup& g) {
        // NaN would slip through clamp, so it counts as 0. Groups of 0.5 and 2.0 give 0.5 × 1 =
        // 0.5.
        a *= std::isnan(g.alpha) ? 0.0f : std::clamp(g.alpha, 0.0f, 1.0f);
        return a > 0.0f;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const Node* node) {
    bool on = true;
    ForEachGroupAbove(node, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const Node* node) {
    bool on = true;
    ForEachGroupAbove(node, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace engine
