// engine/ui/LayoutGroup.h — what vertical and flow layouts share.
//
// A layout places the active children of its node (inactive ones are skipped and take no
// space). A child's size comes from the LayoutElement components on its node (a label, a
// nested layout; the larger answer wins when there are several) or, without one, from its
// rectangle. Children are re-anchored to the layout's top-left corner and positioned
// there, as layouts in other engines do.
//
// Following the content: with fitWidth / fitHeight the layout's own rectangle takes its
// content's size (around its pivot; give a list pivot y = 1 to grow downward). A fitting
// width never wraps: it is the content's natural width.
//
// When it happens. Rebuild() lays out now: this layout, then every layout inside it (an
// outer layout sizes an inner one from the inner one's preferred size, which the inner
// one computes from its own children, so the result does not depend on the order), then,
// if this layout's size changed, the layout that contains it. SetDirty() asks for the
// same at the end of the frame; adding, removing, reordering, showing or hiding a child,
// or resizing a child's rectangle, is noticed without it. A change the layout cannot see
// — a label's text — calls MarkLayoutForRebuild on the changed node.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Node;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutElement {
public:
    // A width that stands for "as wide as the content wants".
    static constexpr float kUnbounded = 1.0e6f;

    LayoutGroup() : Component(ComponentKind::LayoutGroup) {}

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitWidth = false;
    bool fitHeight = false;

    void Awake() override;
    void OnDestroy() override;

    void SetDirty();
    bool dirty() const { return dirty_; }
    void Rebuild();

    // Something about the node's size changed: the layouts on it and on its parent are
    // rebuilt at the end of the frame.
    static void MarkLayoutForRebuild(Node* node);
    // The enabled layout on a node, if any.
    static LayoutGroup* On(const Node* node);

protected:
    struct Child {
        Node* node = nullptr;
        Vector2 size;
    };

    // Positions the children in the node's current rectangle.
    virtual void LayoutChildren() = 0;

    // The size a child takes. forcedWidth >= 0 is imposed; otherwise a natural child
    // (flow) takes its preferred width up to `available` and a non-natural one (vertical)
    // keeps its rectangle's width. Heights are preferred heights when controlHeight (or
    // the child is a fitting layout), rectangle heights otherwise.
    static Vector2 ChildSize(const Node& child, float forcedWidth, float available, bool natural,
                             bool controlHeight);
    // The active children, in sibling order. The list is the layout's own and is reused:
    // it stays valid until the next call on this layout (a layout never asks itself again
    // while measuring its children, so nested layouts do not disturb it).
    const std::vector<Node*>& ActiveChildren() const;
    // Sets a child's size and puts its top-left corner `offset` right of and below this
    // node's top-left corner.
    void Place(Node& child, Vector2 offset, Vector2 size) const;

    static float AlignX(TextAnchor a);  // 0 left, 0.5 centre, 1 right
    static float AlignY(TextAnchor a);  // 0 upper, 0.5 middle, 1 lower

    // True between this layout's measuring itself for a rebuild and its placing the
    // children: nothing about the children changes in between, so what the measuring
    // found may be used again for the placing.
    bool rebuilding() const { return rebuilding_; }

private:
    friend class CanvasUpdateRegistry;

    struct Seen {
        const Node* node;
        bool active;
        Vector2 sizeDelta;
        bool operator==(const Seen&) const = default;
    };

    void RebuildSelf(std::vector<LayoutGroup*>& rebuilt);
    static void RebuildBelow(Node& n, std::vector<LayoutGroup*>& rebuilt);
    void RecordChildren();
    // Whether a child was added, removed, reordered, shown, hidden or resized since the
    // last rebuild. While the tree keeps its shape only the shown children's sizes can
    // have changed, so only those are compared.
    bool ChildrenChanged();
    // seen_ matches the children as they are at this structure version.
    void MatchedAt(std::uint64_t version);
    // The shown children, for the labels to be asked; the last value while the tree
    // keeps its shape.
    const std::vector<std::uint32_t>* ShownChildrenIfKnown() const;

    // Lists reused from rebuild to rebuild, so that a layout animating every frame (the
    // feed's rows growing and shrinking) allocates nothing.
    mutable std::vector<Node*> activeChildren_;
    std::vector<LayoutGroup*> rebuilt_;

    bool rebuilding_ = false;
    std::vector<Seen> seen_;
    std::uint64_t matchedVersion_ = ~std::uint64_t{0};
    std::vector<std::uint32_t> shownSeen_;  // positions in seen_ of the shown children
    bool dirty_ = false;
};

}  // namespace engine
