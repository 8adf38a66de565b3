/*
 * Keeps the member toggles in joining order and makes them exclusive by calling Toggle::SetIsOn,
 * which calls back into NotifyToggleOn when a toggle turns on. That toggle is already marked on by
 * then, so the group's need for one on does not block switching off the others.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group must not call back into it from their own OnDestroy.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_) {
        if (t->isOn()) on.push_back(t);
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_) {
        if (t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // A copy: a handler may move toggles between groups.
    const std::vector<Toggle*> members = toggles_;
    for (Toggle* t : members) {
        if (t != on && t->isOn()) t->SetIsOn(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, or the last toggle on would refuse to turn off.
    allowSwitchOff = true;
    const std::vector<Toggle*> members = toggles_;
    for (Toggle* t : members) t->SetIsOn(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (toggles_.empty()) return;
    if (Toggle* first = GetFirstActiveToggle()) {
        NotifyToggleOn(first, true);
    } else if (!allowSwitchOff) {
        // The earliest member to join is the default.
        toggles_.front()->SetIsOn(true, true);
    }
}

}  // namespace engine
