/*
 * Queues pointer input and turns it into calls on controls, drag handlers and scroll views. The
 * pointer methods only append; BeforeUpdate drains the queue, each event that needs a target is
 * raycast through the root canvases from the top down, and the hit node's ancestors are searched
 * for a taker. A press lives in a handful of shared members from Down until CancelPress, and
 * Forget drops a component from them. Tap and Scroll drive the same handlers immediately for a
 * given node, after checks that report why it cannot be reached.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Line.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The top-most raycast target in n's subtree that contains the scene-space point p;
// `world` is n's world matrix, built up on the way down rather than walked up per node.
Graphic* HitTest(const Node& n, const Affine2& world, Vector2 p) {
    // Only noted here, because the mask test needs the local point worked out below; a disabled
    // canvas or a group that lets the pointer through rejects the subtree at once.
    bool masked = false;
    for (const auto& c : n.components()) {
        switch (c->kind()) {
            case ComponentKind::Canvas:
                if (!c->enabled) return nullptr;
                break;
            case ComponentKind::CanvasGroup:
                if (c->enabled && !static_cast<const CanvasGroup&>(*c).blocksRaycasts) return nullptr;
                break;
            case ComponentKind::RectMask:
                if (c->enabled) masked = true;
                break;
            default:
                break;
        }
    }
    const Vector2 local = world.Inverse().Apply(p);
    const bool inside = n.rect.ContainsLocal(local);
    // Only a mask prunes by rectangle. Without one, children that stick out of their parent can
    // still be hit.
    if (masked && !inside) return nullptr;

    const auto& children = n.children();
    // Children from last to first, and only then the node's own graphics: the reverse of draw
    // order, so the first hit is the top-most.
    for (std::size_t i = children.size(); i-- > 0;) {
        const Node& child = *children[i];
        if (!child.activeSelf() || child.pendingDestroy()) continue;
        if (Graphic* g = HitTest(child, world * child.rect.LocalMatrix(), p)) return g;
    }
    const auto& comps = n.components();
    for (std::size_t i = comps.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(comps[i].get());
        if (!g || !g->enabled || !g->raycastTarget || g->destroyed()) continue;
        const auto* line = dynamic_cast<const Line*>(g);
        // A line answers with its own shape test, so it may be hit outside the node's rectangle
        // and missed inside it.
        if (line ? line->ContainsLocal(local) : inside) return g;
    }
    return nullptr;
}

std::string PathOf(const Node* n) {
    const std::string p = n->Path();
    return p.empty() ? std::string("the scene root") : p;
}

// Local space has its origin at the pivot, so the centre is (0, 0) only for a centred pivot; with
// LocalMin (0, 0) and size 200 × 100 it is (100, 50).
Vector2 CentreLocal(const Node* n) { return n->rect.LocalMin() + n->rect.Size() * 0.5f; }

}  // namespace

EventSystem* EventSystem::Of(Scene& scene) { return scene.GetHook<EventSystem>(); }

void EventSystem::PointerDown(Vector2 pixel) { queue_.push_back({Kind::Down, pixel}); }
void EventSystem::PointerMove(Vector2 pixel) { queue_.push_back({Kind::Move, pixel}); }
void EventSystem::PointerUp(Vector2 pixel) { queue_.push_back({Kind::Up, pixel}); }
void EventSystem::Wheel(Vector2 pixel, float notches) { queue_.push_back({Kind::Wheel, pixel, notches}); }

void EventSystem::BeforeUpdate(Scene& scene, float) {
    if (!queue_.empty()) ProcessQueued(scene);
}

void EventSystem::ProcessQueued(Scene& scene) {
    // The batch is taken out first, so input queued by a handler lands in the emptied queue and
    // waits for the next call instead of disturbing this loop.
    const std::vector<Queued> events = std::move(queue_);
    queue_.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Queued& q = events[i];
        if (!std::isfinite(q.position.x) || !std::isfinite(q.position.y)) continue;
        switch (q.kind) {
            case Kind::Down: Down(scene, q.position); break;
            case Kind::Move: {
                // Only the last of a run of moves needs to know what is under the pointer.
                const bool last = i + 1 == events.size() || events[i + 1].kind != Kind::Move;
                // For Move, Move, Up only the second move raycasts for hover; the first still
                // reaches a drag in progress.
                Move(scene, q.position, last);
                break;
            }
            case Kind::Up: Up(scene, q.position); break;
            case Kind::Wheel: WheelAt(scene, q.position, q.notches); break;
        }
    }
}

Graphic* EventSystem::Raycast(Scene& scene, Vector2 pixel) const {
    const Camera* camera = Camera::Main(scene);
    const std::vector<Canvas*> roots = Canvas::RootCanvasesInDrawOrder(scene);
    for (std::size_t i = roots.size(); i-- > 0;) {
        const Canvas* c = roots[i];
        // The pixel is converted anew for each root, since world and screen canvases have
        // different scene spaces.
        const Vector2 p = c->ScreenToScene(pixel, camera);
        if (Graphic* g = HitTest(*c->node, c->node->rect.WorldMatrix(), p)) return g;
    }
    return nullptr;
}

// Returns a switched-off control too, so that it shields whatever control lies above it in the
// tree; callers test IsInteractable themselves.
Selectable* EventSystem::ControlOf(const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* s = dynamic_cast<Selectable*>(c.get());
            if (s && s->enabled && !s->destroyed()) return s;
        }
    }
    return nullptr;
}

ScrollRect* EventSystem::ScrollRectOf(const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* s = dynamic_cast<ScrollRect*>(c.get());
            if (s && s->enabled && !s->destroyed()) return s;
        }
    }
    return nullptr;
}

// Writes owner only when it returns a handler, so the caller clears it beforehand. The owner is
// what lets a DragHandler be compared with a Component.
DragHandler* EventSystem::DragHandlerOf(const Node* node, Component** owner) {
    for (const Node* n = node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* d = dynamic_cast<DragHandler*>(c.get());
            if (!d || !c->enabled || c->destroyed()) continue;
            // A switched-off slider still owns the drag: the pointer does not slip past it
            // to a scroll view behind.
            const auto* s = dynamic_cast<const Selectable*>(c.get());
            if (s && !s->IsInteractable()) return nullptr;
            *owner = c.get();
            return d;
        }
    }
    return nullptr;
}

// The delta is measured from lastPosition_, so callers build the data before moving that on; Down
// sets it first and so gets a zero delta.
PointerEventData EventSystem::MakeData(const Scene& scene, Vector2 p) const {
    PointerEventData e;
    e.position = p;
    e.pressPosition = pressPosition_;
    e.delta = p - lastPosition_;
    e.camera = Camera::Main(scene);
    return e;
}

void EventSystem::SetHovered(Selectable* s, const PointerEventData& e) {
    if (s == hovered_) return;
    Selectable* old = hovered_;
    // Stored before the callbacks, so one that comes back here sees the new state; the old
    // control's exit precedes the new one's enter.
    hovered_ = s;
    if (old) old->OnPointerExit(e);
    if (s) s->OnPointerEnter(e);
}

void EventSystem::SetSelected(Selectable* s) {
    if (s == selected_) return;
    Selectable* old = selected_;
    selected_ = s;
    if (old) old->OnDeselect();
    if (s) s->OnSelect();
}

// Ends a press without a click. The state is copied and cleared before any callback, so a handler
// finds no press under way; the drag ends before the control is released.
void EventSystem::CancelPress(const PointerEventData& e) {
    Selectable* s = pressed_;
    DragHandler* d = drag_;
    const bool wasDragging = dragging_;
    pressed_ = nullptr;
    drag_ = nullptr;
    dragOwner_ = nullptr;
    dragging_ = false;
    pointerDown_ = false;
    if (wasDragging && d) d->OnEndDrag(e);
    if (s) s->OnPointerUp(e);
}

void EventSystem::Down(Scene& scene, Vector2 p) {
    // A release that never arrived (a touch the system took away): end that press
    // without a click before starting this one.
    if (pointerDown_) CancelPress(MakeData(scene, lastPosition_));
    pressPosition_ = lastPosition_ = p;
    const PointerEventData e = MakeData(scene, p);
    const Graphic* hit = Raycast(scene, p);
    const Node* hitNode = hit ? hit->node : nullptr;
    Selectable* control = ControlOf(hitNode);
    SetHovered(control, e);
    // Hover keeps the switched-off control, but it is neither pressed nor selected. Pressing it,
    // or empty space, therefore clears the selection.
    if (control && !control->IsInteractable()) control = nullptr;

    pointerDown_ = true;
    dragging_ = false;
    pressed_ = control;
    dragOwner_ = nullptr;
    // Searched from the hit node rather than the control, so a press on a button inside a scroll
    // view can still become a scroll.
    drag_ = DragHandlerOf(hitNode, &dragOwner_);
    SetSelected(control);
    if (pressed_) pressed_->OnPointerDown(e);
    if (drag_) drag_->OnInitializePotentialDrag(e);
}

void EventSystem::Move(Scene& scene, Vector2 p, bool updateHover) {
    const PointerEventData e = MakeData(scene, p);
    lastPosition_ = p;
    // Measured from the press, not from the last event, so slow movement adds up: with a threshold
    // of 10, moves to 4, 8 and 12 pixels away start the drag at the third.
    if (pointerDown_ && drag_ && !dragging_ && Vector2::Distance(p, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        // The press becomes a drag: a button under it is released without a click.
        if (pressed_ && static_cast<Component*>(pressed_) != dragOwner_) {
            Selectable* s = pressed_;
            pressed_ = nullptr;
            s->OnPointerUp(e);
        }
        drag_->OnBeginDrag(e);
    }
    // The move that starts a drag also delivers its first OnDrag. drag_ is tested again because
    // Forget may have cleared it during a callback.
    if (dragging_ && drag_) drag_->OnDrag(e);
    if (updateHover) {
        const Graphic* hit = Raycast(scene, p);
        SetHovered(ControlOf(hit ? hit->node : nullptr), e);
    }
}

void EventSystem::Up(Scene& scene, Vector2 p) {
    if (!pointerDown_) return;
    const PointerEventData e = MakeData(scene, p);
    lastPosition_ = p;
    const Graphic* hit = Raycast(scene, p);
    Selectable* under = ControlOf(hit ? hit->node : nullptr);

    Selectable* s = pressed_;
    // Decided before CancelPress wipes pressed_ and dragging_. A click needs the release over the
    // same control as the press, with no drag between.
    const bool click = !dragging_ && s && under == s;
    CancelPress(e);
    // Asked again because the release callbacks may have switched the control off.
    if (click && s->IsInteractable()) s->OnPointerClick(e);
    SetHovered(under, e);
}

void EventSystem::WheelAt(Scene& scene, Vector2 p, float notches) {
    if (!std::isfinite(notches) || notches == 0.0f) return;
    PointerEventData e = MakeData(scene, p);
    e.wheelDelta = notches;
    const Graphic* hit = Raycast(scene, p);
    if (ScrollRect* sr = ScrollRectOf(hit ? hit->node : nullptr)) sr->OnScroll(e);
}

// Sends no callbacks to the departing component. pointerDown_ stays set, so the coming Up still
// closes the press, but without a click if the pressed control is gone.
void EventSystem::Forget(const Component* c) {
    if (static_cast<const Component*>(selected_) == c) selected_ = nullptr;
    if (static_cast<const Component*>(hovered_) == c) hovered_ = nullptr;
    if (static_cast<const Component*>(pressed_) == c) pressed_ = nullptr;
    if (dragOwner_ == c) {
        dragOwner_ = nullptr;
        drag_ = nullptr;
        dragging_ = false;
    }
}

TapResult EventSystem::PointAt(const Node* node, Vector2& pixel) {
    const Camera* camera = Camera::Main(node->scene());
    if (!Canvas::LocalToScreen(node, CentreLocal(node), camera, pixel)) return {"hidden", "it is on no canvas"};
    const Vector2 screen = Camera::ScreenSizeOf(camera);
    // Phrased as a negated range so that a NaN coordinate counts as off the screen; the edges
    // themselves count as on it.
    if (!(pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x <= screen.x && pixel.y <= screen.y)) {
        return {"hidden", "its centre is off the screen"};
    }
    return {};
}

TapResult EventSystem::CheckVisible(const Node* node) {
    if (!node || node->pendingDestroy()) return {"missing", "no such node"};
    if (!node->activeInHierarchy()) {
        // Finds the nearest switched-off node to name in the message. The loop relies on a node
        // inactive in the hierarchy having one at or above it.
        const Node* off = node;
        while (off->activeSelf()) off = off->parent();
        return {"hidden", PathOf(off) + " is inactive"};
    }
    if (!Canvas::IsShownByCanvases(node)) {
        // Canvas::Of also finds disabled canvases, which tells the two cases apart.
        return {"hidden", Canvas::Of(node) ? "its canvas is disabled" : "it is on no canvas"};
    }
    if (CanvasGroup::EffectiveAlpha(node) <= 0.0f) return {"hidden", "its group is faded out"};
    const Vector2 centre = node->rect.LocalToWorld(CentreLocal(node));
    if (!RectMask::PassesMasks(node, centre)) return {"hidden", "its centre is outside its mask"};
    return {};
}

TapResult EventSystem::Tap(Node* node) {
    TapResult r = CheckVisible(node);
    if (!r.ok()) return r;
    const std::string path = PathOf(node);
    Selectable* control = ControlOf(node);
    if (!control) return {"not interactable", "no control at or above " + path};
    if (!control->IsInteractable()) return {"not interactable", PathOf(control->node) + " is switched off"};
    // Checked before the raycast, which would skip the group's subtree and could only report a
    // cover or an empty spot.
    if (!CanvasGroup::BlocksRaycasts(node)) {
        return {"not interactable", "a group above " + path + " lets the pointer through"};
    }
    Scene& scene = node->scene();
    Vector2 pixel;
    r = PointAt(node, pixel);
    if (!r.ok()) return r;
    const Graphic* hit = Raycast(scene, pixel);
    // Compares controls, not nodes: hitting a label inside the button counts as reaching the
    // button.
    if (ControlOf(hit ? hit->node : nullptr) != control) {
        if (hit) return {"blocked", "covered by " + PathOf(hit->node)};
        return {"not interactable", "nothing at the centre of " + path + " takes the pointer"};
    }
    // Bypasses the queue, so the handlers have run when Tap returns. Both events use one pixel, so
    // no Move comes between to start a drag.
    Down(scene, pixel);
    Up(scene, pixel);
    return {};
}

TapResult EventSystem::Scroll(Node* node, float notches) {
    TapResult r = CheckVisible(node);
    if (!r.ok()) return r;
    if (!std::isfinite(notches)) return {"not scrollable", "the wheel amount is not a number"};
    ScrollRect* sr = ScrollRectOf(node);
    if (!sr) return {"not scrollable", "no scroll view at or above " + PathOf(node)};
    Scene& scene = node->scene();
    Vector2 pixel;
    r = PointAt(node, pixel);
    if (!r.ok()) return r;
    const Graphic* hit = Raycast(scene, pixel);
    // An item of the same list over the centre is fine, but a hit whose nearest scroll view is
    // another one, or none, is refused.
    if (ScrollRectOf(hit ? hit->node : nullptr) != sr) {
        if (hit) return {"blocked", "covered by " + PathOf(hit->node)};
        return {"not interactable", "nothing at the centre of " + PathOf(node) + " takes the pointer"};
    }
    // Zero notches pass every check and report success, yet WheelAt then does nothing.
    WheelAt(scene, pixel, notches);
    return {};
}

}  // namespace engine
