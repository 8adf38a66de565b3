/*
 * Works out sizes, positions and matrices from the anchors on each call; nothing is cached, so a
 * change to an ancestor shows at the next query. LocalPosition feeds LocalMatrix, which
 * WorldMatrix chains up to the root. The setters solve the same equations backwards, so their
 * result holds for the parent's size and transform at the time of the call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"

namespace engine {

const RectTransform* RectTransform::Parent() const {
    return node_ && node_->parent() ? &node_->parent()->rect : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = Parent();
    return p ? p->Size() : Vector2{0, 0};
}

Vector2 RectTransform::Size() const {
    // With its anchors together a rectangle's size is its own: most rectangles need no
    // walk up the tree, which layouts and hit tests would otherwise pay on every call.
    const Vector2 span = anchorMax - anchorMin;
    if (span.x == 0.0f && span.y == 0.0f) return sizeDelta;
    return Vector2::Scale(ParentSize(), span) + sizeDelta;
}

void RectTransform::SetSize(Vector2 size) {
    // With a parent 400 wide and anchors at 0 and 1, asking for 380 stores -20.
    sizeDelta = size - Vector2::Scale(ParentSize(), anchorMax - anchorMin);
}

Vector2 RectTransform::LocalPosition() const {
    const RectTransform* p = Parent();
    if (!p) return anchoredPosition;
    const Vector2 ps = p->Size();
    const Vector2 parentMin = -Vector2::Scale(p->pivot, ps);
    // The reference is the point at the pivot's fraction of the anchor span. A parent 200 wide
    // with pivot 0.5, anchors 0 and 1 and an own pivot of 0.25 give -100 + 50 = -50.
    const Vector2 anchorRef =
        parentMin + Vector2::Scale(ps, Vector2::Lerp(anchorMin, anchorMax, 0.0f) +
                                           Vector2::Scale(anchorMax - anchorMin, pivot));
    return anchorRef + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vector2 p) {
    anchoredPosition += p - LocalPosition();
}

Affine2 RectTransform::LocalMatrix() const {
    return Affine2::TRS(LocalPosition(), localRotation, localScale);
}

Affine2 RectTransform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    for (const Node* n = node_ ? node_->parent() : nullptr; n; n = n->parent()) {
        // The parent's matrix goes on the left so that a point passes through the node's own
        // transform first.
        m = n->rect.LocalMatrix() * m;
    }
    return m;
}

void RectTransform::SetWorldPosition(Vector2 world) {
    const RectTransform* p = Parent();
    const Vector2 local = p ? p->WorldMatrix().Inverse().Apply(world) : world;
    SetLocalPosition(local);
}

bool RectTransform::ContainsLocal(Vector2 local) const {
    const Vector2 min = LocalMin();
    const Vector2 size = Size();
    return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x &&
           local.y <= min.y + size.y;
}

}  // namespace engine
