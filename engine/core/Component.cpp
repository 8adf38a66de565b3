/*
 * Forwards a component's requests to the scene of its node, so `node` must be set before any of
 * these calls.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace engine {

Scene& Component::scene() const { return node->scene(); }

Random& Component::random() const { return node->scene().random(); }

SequenceId Component::StartSequence(Sequence sequence) {
    // Passing `this` records the owner that StopAllSequences later hands to the scene.
    return scene().StartSequence(std::move(sequence), this);
}

void Component::StopSequence(SequenceId id) { scene().StopSequence(id); }

void Component::StopAllSequences() { scene().StopSequencesOf(this); }

void Component::DontDestroyOnLoad() {
    // Only whole top-level nodes travel between scenes.
    if (node->parent() != &scene().root()) node->SetParent(nullptr, true);
    scene().MarkSurvivor(node);
}

void Component::Destroy() {
    if (!destroyed_) scene().MarkForDestroy(this);
}

}  // namespace engine
