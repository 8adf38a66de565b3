#include "game/world/ActionStartSFX.h"

#include "game/phone/AudioManager.h"
#include "game/world/LocationAction.h"

namespace game {

void ActionStartSFX::Awake() {
    if (action) action->OnActionStartEvent.Add(this, &ActionStartSFX::OnActionStart);
}

void ActionStartSFX::OnDestroy() {
    if (action) action->OnActionStartEvent.Remove(this, &ActionStartSFX::OnActionStart);
}

void ActionStartSFX::OnActionStart() {
    if (AudioManager::instance && !sfxName.empty()) AudioManager::instance->PlaySFXByName(sfxName);
}

}  // namespace game
