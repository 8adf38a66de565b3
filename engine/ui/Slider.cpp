/*
 * Turns pointer positions and direct calls into a stored value and moves the fill and handle to
 * match. A press or drag becomes a fraction of the track, then a value between minValue and
 * maxValue, and ends in SetValue, which clamps, stores, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // Sorting the ends lets minValue exceed maxValue, since std::clamp needs its low bound first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // From 0.5 to 2.5 the whole numbers are 1 to 2, so 2.5 rounds to 3 and is brought back to
        // 2.
        const float first = std::ceil(lo), last = std::floor(hi);
        // A range with no whole number in it keeps the plain value.
        if (first <= last) v = std::clamp(std::round(v), first, last);
    }
    return v;
}

void Slider::SetValue(float v, bool notify) {
    if (std::isnan(v)) return;
    const float next = Clamp(v);
    const bool changed = next != value_;
    value_ = next;
    // Runs even for an unchanged value, as the range may have moved, and before the event, so
    // handlers find the visuals up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    if (span == 0.0f || !std::isfinite(span)) return 0.0f;
    // A reversed range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    if (std::isnan(t)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->rect.anchorMin.x = 0.0f;
        fillRect->rect.anchorMax.x = t;
    }
    if (handleRect) {
        handleRect->rect.anchorMin.x = t;
        handleRect->rect.anchorMax.x = t;
    }
}

Node* Slider::Track() const {
    if (handleRect && handleRect->parent()) return handleRect->parent();
    if (fillRect && fillRect->parent()) return fillRect->parent();
    return node;
}

void Slider::SetFromPointer(const PointerEventData& e) {
    const Node* track = Track();
    Vector2 local;
    if (!Canvas::ScreenToLocal(track, e.position, e.camera, local)) return;
    const float width = track->rect.Size().x;
    if (width <= 0.0f) return;
    // Measured from the track's left edge: with LocalMin at -50 and width 200, a local x of 100
    // gives 0.75.
    SetNormalizedValue((local.x - track->rect.LocalMin().x) / width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnBeginDrag(const PointerEventData& e) { SetFromPointer(e); }

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e); }

}  // namespace engine
