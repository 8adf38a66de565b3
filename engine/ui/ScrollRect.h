// engine/ui/ScrollRect.h — a viewport onto a larger content rectangle.
//
// The content (usually a child of the viewport, often a vertical layout that follows its
// content's height) moves inside the viewport; the viewport is this node unless set.
// Movement is clamped: the content never leaves a gap at either end; content smaller
// than the viewport sits at the top (and left). There is no elastic overshoot.
//
// verticalNormalizedPosition: 0 = the bottom end of the content in view, 1 = the top end
// (1 when everything fits). velocity is in canvas pixels per second in the viewport's
// space; a positive y moves the content up, which brings its bottom end into view. With
// inertia the content keeps moving after a drag or a fling and slows as
// velocity *= decelerationRate ^ dt, stopping below one pixel per second or at an end.
// Update does nothing while the content is at rest.
//
// Input: dragging moves the content with the pointer (a press stops a moving content);
// the mouse wheel moves it by scrollSensitivity canvas pixels per notch (turning the
// wheel up shows what is above). onValueChanged reports the normalised position (x, y)
// whenever the content moves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class Node;

class ScrollRect : public Component, public DragHandler {
public:
    Node* content = nullptr;
    Node* viewport = nullptr;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40.0f;
    Vector2 velocity{0.0f, 0.0f};
    Event<Vector2> onValueChanged;

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void StopMovement() { velocity = {0.0f, 0.0f}; }
    // Puts the content back inside its limits (after it changed size).
    void ClampContent();
    bool dragging() const { return dragging_; }
    Node* ViewportNode() const;

    void OnScroll(const PointerEventData& e);
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
    };
    bool Ready() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's local space
    // Moves the content by a viewport-space offset, then back inside the limits. Returns
    // which axes hit a limit.
    struct Clamped {
        bool x = false;
        bool y = false;
    };
    Clamped MoveContent(Vector2 viewportDelta);
    // The offset that brings the content back inside the limits.
    Vector2 ClampOffset() const;
    void ApplyViewportDelta(Vector2 viewportDelta);

    bool dragging_ = false;
    Vector2 pointerStart_;         // viewport-local
    Vector2 contentStart_;         // content's anchoredPosition when the drag began
    Vector2 lastContentPosition_;  // for the drag's velocity
    Vector2 lastNormalized_{-1.0f, -1.0f};
};

}  // namespace engine
