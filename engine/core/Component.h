// engine/core/Component.h — behaviour attached to a node.
//
// Lifecycle, driven by the scene in creation order: Awake() once the builder that made the
// component has finished (so scene data and references are set), Start() after every
// Awake of that batch, then Update(dt) every frame while the component is enabled and its
// node is active in the hierarchy, and OnDestroy() when the component, its node or the
// scene goes away. Awake and Start run for every component a builder makes, active or
// not, so hidden pages can subscribe to events before they are first shown.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Sequence.h"

namespace engine {

class LayoutElement;
class Node;
class Scene;
class Random;

using SequenceId = std::uint64_t;

// The kinds of component the engine looks for while walking up or across the tree in
// every frame (the canvas above a node, the groups that switch input off, the layout a
// label sits in, what the renderer draws). Such a component names its kind in its
// constructor and its node keeps the union of its components' kinds, so each of those
// questions is a bit test per node or a compare per component instead of a dynamic_cast.
enum class ComponentKind : std::uint8_t {
    Other = 0,
    Canvas = 1u << 0,
    CanvasGroup = 1u << 1,
    LayoutGroup = 1u << 2,
    Label = 1u << 3,
    Image = 1u << 4,
    Line = 1u << 5,
    RectMask = 1u << 6,
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDestroy() {}

    Node* node = nullptr;
    bool enabled = true;

    Scene& scene() const;
    Random& random() const;

    // Hands a sequence (which has already run its first step) to the scene's scheduler.
    // Returns an id for StopSequence; 0 when the sequence had already finished.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Keeps this component's node (a top-level node) alive across scene loads.
    void DontDestroyOnLoad();

    // Removes this component at the end of the frame (OnDestroy is called then).
    void Destroy();

    // Another component on the same node (defined in Node.h).
    template <class T>
    T* GetComponent() const;

    bool awakened() const { return awakened_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }
    ComponentKind kind() const { return kind_; }
    // The component as a layout element (a label, a layout, a feed row), or null; known
    // from its type when it is added, so that a layout asks each child without a
    // cross-cast.
    const LayoutElement* layoutElement() const { return layoutElement_; }

protected:
    // For the constructors of the kinds above.
    explicit Component(ComponentKind kind) : kind_(kind) {}

private:
    friend class Scene;
    friend class Node;
    ComponentKind kind_ = ComponentKind::Other;
    const LayoutElement* layoutElement_ = nullptr;
    bool awakened_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool wantsUpdate_ = false;
};

}  // namespace engine
