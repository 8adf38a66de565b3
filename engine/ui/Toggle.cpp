#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowMark();
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(this);
    group_ = nullptr;
    Selectable::OnDestroy();
}

bool Toggle::GroupApplies() const {
    // A group rules only while it and the toggle are live, as a hidden page's toggles
    // keep whatever state they were given.
    return group_ && group_->enabled && group_->node->activeInHierarchy() && node->activeInHierarchy();
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    if (GroupApplies()) {
        if (isOn_) {
            group_->NotifyToggleOn(this, notify);
        } else if (!group_->allowSwitchOff && !group_->AnyTogglesOn()) {
            isOn_ = true;  // the group must keep one on: the change is refused
            return;
        }
    }
    ShowMark();
    RefreshColor();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(this);
    group_ = group;
    if (group_) {
        group_->Register(this);
        if (isOn_ && GroupApplies()) group_->NotifyToggleOn(this, true);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

Color Toggle::StateColor(SelectionState state) const {
    if (isOn_ && state != SelectionState::Disabled && state != SelectionState::Pressed) {
        return colors.selectedColor;
    }
    // Off, the event system's selection looks like a hover, so the selected colour keeps
    // meaning "on".
    if (state == SelectionState::Selected) return colors.highlightedColor;
    return Selectable::StateColor(state);
}

void Toggle::ShowMark() {
    if (graphic) graphic->enabled = isOn_;
}

}  // namespace engine
