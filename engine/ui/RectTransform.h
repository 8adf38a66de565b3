// engine/ui/RectTransform.h — where a node sits: a rectangle relative to its parent's.
//
// The model is the familiar anchored one. Anchors are fractions of the parent rectangle;
// when both anchors coincide the rectangle has a fixed size (sizeDelta is the size), when
// they differ it stretches with the parent and sizeDelta is added to the anchored span.
// The pivot is the point of the rectangle (as fractions of its size) that anchoredPosition
// places, that scale and rotation turn about, and that "the position" of a node means.
//
// Units. Every position and size in the tree is in canvas pixels. Screen-space canvases
// are laid out at the 1920 × 1080 reference and scaled to the window. The world plane (the
// phone and the city map) is measured in world units seen by the orthographic camera;
// one world unit is kPixelsPerWorldUnit canvas pixels, chosen so that the desktop camera
// fit (orthographic size 19, 38 units high) shows exactly the 1080-pixel reference height.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Node;

inline constexpr float kPixelsPerWorldUnit = 1080.0f / 38.0f;

class RectTransform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees, counter-clockwise about the screen axis

    explicit RectTransform(Node* owner) : node_(owner) {}

    // The rectangle's size after anchoring in the parent.
    Vector2 Size() const;
    // Sets sizeDelta so that Size() becomes size with the current anchors.
    void SetSize(Vector2 size);

    // The pivot's position in the parent's local space (origin at the parent's pivot).
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p);

    // Maps this node's local space (origin at its pivot) to its parent's local space.
    Affine2 LocalMatrix() const;
    // Maps this node's local space to world (root) space.
    Affine2 WorldMatrix() const;

    Vector2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }
    void SetWorldPosition(Vector2 world);
    Vector2 WorldToLocal(Vector2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vector2 LocalToWorld(Vector2 local) const { return WorldMatrix().Apply(local); }

    // The rectangle in local space: bottom-left corner and size.
    Vector2 LocalMin() const { return -Vector2::Scale(pivot, Size()); }
    bool ContainsLocal(Vector2 local) const;
    bool ContainsWorld(Vector2 world) const { return ContainsLocal(WorldToLocal(world)); }

    // Shorthands for the common set-ups.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    void StretchToParent(float inset = 0.0f) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {-2 * inset, -2 * inset};
    }

    Node* node() const { return node_; }

private:
    const RectTransform* Parent() const;
    Vector2 ParentSize() const;

    Node* node_;
};

}  // namespace engine
