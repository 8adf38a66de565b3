/*
 * Slides a content rectangle behind a viewport and keeps it within the limits. Dragging, the
 * wheel, a fling and the normalized setters all go through MoveContent, which shifts the content,
 * measures how far it overshot, pulls it back and reports a changed position. Limits are measured
 * in the viewport's local space, while the shift is written in the space of the content's parent.
 * During a drag Update only measures velocity; once the drag ends it spends that velocity as a
 * fling.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Below this speed (canvas pixels per second) a fling has come to rest.
constexpr float kRestSpeed = 1.0f;

}  // namespace

void ScrollRect::Awake() { CanvasUpdateRegistry::Of(scene()).Add(this); }

void ScrollRect::OnDestroy() {
    if (auto* r = CanvasUpdateRegistry::Find(scene())) r->Remove(this);
    if (auto* es = scene().GetHook<EventSystem>()) es->Forget(this);
}

void ScrollRect::ClampContent() {
    // A zero move still runs the clamping and the change report.
    if (Ready()) MoveContent({0.0f, 0.0f});
}

Node* ScrollRect::ViewportNode() const { return viewport ? viewport : node; }

// The measuring and moving helpers dereference content unchecked, so their callers must test this
// first. Content that is the viewport itself is refused, as it would be clamped against its own
// rectangle.
bool ScrollRect::Ready() const { return content && content != ViewportNode(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform& r = ViewportNode()->rect;
    return {r.LocalMin(), r.LocalMin() + r.Size()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const Affine2 toView = ViewportNode()->rect.WorldMatrix().Inverse() * content->rect.WorldMatrix();
    const Vector2 lo = content->rect.LocalMin();
    const Vector2 hi = lo + content->rect.Size();
    // All four corners are converted because under rotation any of them can be the outermost; the
    // result is the upright box around them.
    const Vector2 corners[4] = {toView.Apply(lo), toView.Apply({hi.x, lo.y}), toView.Apply(hi),
                                toView.Apply({lo.x, hi.y})};
    Bounds b{corners[0], corners[0]};
    for (const Vector2& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

// Content larger than the view can leave a gap at one end only, so one correction per axis is
// enough. With a view from -100 to 100 and content from -80 to 420, the bottom gap gives an offset
// of -20.
Vector2 ScrollRect::ClampOffset() const {
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    Vector2 offset{0.0f, 0.0f};
    if (horizontal) {
        if (c.size().x <= view.size().x) {
            offset.x = view.min.x - c.min.x;  // fits: rests at the left
        } else if (c.min.x > view.min.x) {
            offset.x = view.min.x - c.min.x;
        } else if (c.max.x < view.max.x) {
            offset.x = view.max.x - c.max.x;
        }
    }
    if (vertical) {
        if (c.size().y <= view.size().y) {
            offset.y = view.max.y - c.max.y;  // fits: rests at the top
        } else if (c.min.y > view.min.y) {
            offset.y = view.min.y - c.min.y;
        } else if (c.max.y < view.max.y) {
            offset.y = view.max.y - c.max.y;
        }
    }
    return offset;
}

void ScrollRect::ApplyViewportDelta(Vector2 viewportDelta) {
    // The content's anchoredPosition is in its parent's space, usually the viewport's.
    const Node* parent = content->parent();
    Vector2 d = viewportDelta;
    if (parent && parent != ViewportNode()) {
        const Affine2 viewToParent = parent->rect.WorldMatrix().Inverse() * ViewportNode()->rect.WorldMatrix();
        // A movement has no position, so it is converted as a vector, without the matrices'
        // translation.
        d = viewToParent.ApplyVector(viewportDelta);
    }
    content->rect.anchoredPosition += d;
}

ScrollRect::Clamped ScrollRect::MoveContent(Vector2 viewportDelta) {
    if (!horizontal) viewportDelta.x = 0.0f;
    if (!vertical) viewportDelta.y = 0.0f;
    if (viewportDelta.x != 0.0f || viewportDelta.y != 0.0f) ApplyViewportDelta(viewportDelta);
    // Measured after the move, since the offset describes where the content is now.
    const Vector2 back = ClampOffset();
    Clamped hit;
    // Half a hundredth of a pixel is rounding, not a limit.
    hit.x = std::fabs(back.x) > 0.005f;
    hit.y = std::fabs(back.y) > 0.005f;
    if (hit.x || hit.y) ApplyViewportDelta(back);
    const Vector2 now = normalizedPosition();
    // lastNormalized_ starts at -1, outside the 0 to 1 range, so the first call reports even if
    // nothing moved.
    if (!(now == lastNormalized_)) {
        lastNormalized_ = now;
        onValueChanged.Invoke(now);
    }
    return hit;
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!Ready()) return 1.0f;
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    const float hidden = c.size().y - view.size().y;
    if (hidden <= 0.0f) return 1.0f;
    // With a view from -100 to 100 and content from -250 to 250, 300 pixels are hidden and the
    // result is 150 / 300 = 0.5.
    return std::clamp((view.min.y - c.min.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    // NaN would pass through the clamp and end up in the content's position.
    if (!Ready() || std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    const float hidden = c.size().y - view.size().y;
    if (hidden <= 0.0f) return;
    // The getter solved for the content's lower edge: a view starting at -100 with 300 hidden and
    // v = 0.25 puts that edge at -175.
    const float targetMin = view.min.y - v * hidden;
    const bool wasVertical = vertical;
    vertical = true;  // setting the position works whatever the drag axes are
    MoveContent({0.0f, targetMin - c.min.y});
    vertical = wasVertical;
}

float ScrollRect::horizontalNormalizedPosition() const {
    if (!Ready()) return 0.0f;
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    const float hidden = c.size().x - view.size().x;
    // Content that fits reports 0 here but 1 vertically, matching its resting place at the left
    // and the top.
    if (hidden <= 0.0f) return 0.0f;
    return std::clamp((view.min.x - c.min.x) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    if (!Ready() || std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    const float hidden = c.size().x - view.size().x;
    if (hidden <= 0.0f) return;
    const bool wasHorizontal = horizontal;
    horizontal = true;
    MoveContent({view.min.x - v * hidden - c.min.x, 0.0f});
    horizontal = wasHorizontal;
}

void ScrollRect::Update(float dt) {
    if (!Ready() || dt <= 0.0f) return;
    if (dragging_) {
        // The content follows the pointer; its speed is what a release carries on with.
        const Vector2 now = content->rect.anchoredPosition;
        const Vector2 measured = (now - lastContentPosition_) / dt;
        // The blend keeps a single uneven frame from deciding the fling: at dt = 0.02 the new
        // measurement weighs 0.2, and from 0.1 seconds up it replaces the old value.
        velocity = Vector2::Lerp(velocity, measured, std::min(1.0f, dt * 10.0f));
        lastContentPosition_ = now;
        return;
    }
    if (velocity.x == 0.0f && velocity.y == 0.0f) return;
    // With inertia off, the speed gathered during a drag is dropped here, at the first update
    // after the release.
    if (!inertia || !std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        StopMovement();
        return;
    }
    const Clamped hit = MoveContent(velocity * dt);
    // Raising the rate to dt makes the slowing independent of the frame rate: at 0.135, half a
    // second leaves about 0.37 of the speed, in one step or in many. The clamp keeps a rate above
    // 1 from speeding the content up.
    const float k = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    velocity = velocity * k;
    // Each axis is set to exactly zero, which is what the early return above tests for; one axis
    // can stop at its end while the other glides on.
    if (hit.x || !horizontal || std::fabs(velocity.x) < kRestSpeed) velocity.x = 0.0f;
    if (hit.y || !vertical || std::fabs(velocity.y) < kRestSpeed) velocity.y = 0.0f;
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (!Ready() || !std::isfinite(e.wheelDelta)) return;
    StopMovement();
    const float d = e.wheelDelta * scrollSensitivity;
    // Wheel up shows what is above: the content moves down.
    if (vertical) {
        MoveContent({0.0f, -d});
    } else if (horizontal) {
        MoveContent({d, 0.0f});
    }
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!Ready()) return;
    // Measured from where the press began, so the content stays under the finger rather
    // than losing the drag threshold's distance.
    Vector2 local;
    // If the conversion fails, dragging_ stays false and OnDrag ignores the rest of the gesture.
    if (!Canvas::ScreenToLocal(ViewportNode(), e.pressPosition, e.camera, local)) return;
    dragging_ = true;
    pointerStart_ = local;
    contentStart_ = content->rect.anchoredPosition;
    // Without this the first velocity measurement would include the jump from wherever the
    // previous drag left off.
    lastContentPosition_ = contentStart_;
    StopMovement();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !Ready()) return;
    Vector2 local;
    if (!Canvas::ScreenToLocal(ViewportNode(), e.position, e.camera, local)) return;
    // Back to where the drag began, then by the pointer's whole travel, so rounding never
    // accumulates over a long drag.
    content->rect.anchoredPosition = contentStart_;
    // Clamping applies to the whole travel, so a pointer that went 50 pixels past an end must come
    // back those 50 before the content moves again.
    MoveContent(local - pointerStart_);
}

// The velocity is left as it is, for Update to carry on with.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

}  // namespace engine
