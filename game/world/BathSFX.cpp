#include "game/world/BathSFX.h"

#include "game/phone/AudioManager.h"
#include "game/world/LocationAction.h"

namespace game {

void BathSFX::Awake() {
    if (bathAction) bathAction->OnActionStartEvent.Add(this, &BathSFX::OnBathStart);
}

void BathSFX::OnDestroy() {
    if (bathAction) bathAction->OnActionStartEvent.Remove(this, &BathSFX::OnBathStart);
}

void BathSFX::OnBathStart() {
    if (AudioManager::instance) AudioManager::instance->PlaySFXByName("Bath");
}

}  // namespace game
