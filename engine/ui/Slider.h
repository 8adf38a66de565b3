// engine/ui/Slider.h — a value picked along a horizontal track (the volume controls).
//
// The value stays within [minValue, maxValue] (whole numbers when wholeNumbers) and
// onValueChanged fires only when it really changes. The fill rectangle stretches from the
// track's left edge to the value and the handle sits at it (their x anchors are set; their
// y anchors, offsets and sizes stay as built). Pressing on the slider jumps the value to
// the pointer and dragging moves it; the pointer is measured across the handle's parent
// rectangle (else the fill's parent, else the slider's own), which is the track.
// Changing minValue or maxValue directly takes effect at the next SetValue.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;

class Slider : public Selectable, public DragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Node* fillRect = nullptr;
    Node* handleRect = nullptr;
    Event<float> onValueChanged;

    void Awake() override;

    float value() const { return value_; }
    // NaN is ignored (the value stays); anything else is clamped and rounded.
    void SetValue(float v, bool notify = true);
    void SetValueWithoutNotify(float v) { SetValue(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    // Puts the fill and the handle where the value is.
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& /*e*/) override {}

private:
    float Clamp(float v) const;
    void SetFromPointer(const PointerEventData& e);
    Node* Track() const;

    float value_ = 0.0f;
};

}  // namespace engine
