// engine/ui/Toggle.h — an on/off control, optionally one of an exclusive group.
//
// A click flips it, except that the one toggle that is on in a group that does not allow
// switching off stays on. While on it shows colors.selectedColor (unless pressed or
// disabled) and its `graphic` (a check mark) is enabled; while off the mark is disabled.
// onValueChanged fires only when the state really changes, with the new state.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Graphic* graphic = nullptr;  // shown while on
    Event<bool> onValueChanged;

    void Awake() override;
    void OnDestroy() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    void SetIsOnWithoutNotify(bool on) { SetIsOn(on, false); }

    ToggleGroup* group() const { return group_; }
    // Joins a group (null: leaves it). Joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    Color StateColor(SelectionState state) const override;

private:
    friend class ToggleGroup;
    void ShowMark();
    bool GroupApplies() const;

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace engine
