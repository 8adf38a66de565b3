// engine/ui/ToggleGroup.h — at most one toggle on (exactly one unless allowSwitchOff).
//
// Toggles join with Toggle::SetGroup. Turning one on turns the others off (each of them
// notifies). When the group starts it puts itself in a valid state: with several on only
// the first stays on; with none on and switching off not allowed the first is turned on.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Start() override;
    void OnDestroy() override;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    // Called by a toggle that has just turned on.
    void NotifyToggleOn(Toggle* on, bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);

    std::vector<Toggle*> toggles_;
};

}  // namespace engine
