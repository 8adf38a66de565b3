#include "game/world/EatMealSFX.h"

#include "game/phone/AudioManager.h"
#include "game/world/LocationAction.h"

namespace game {

void EatMealSFX::Awake() {
    if (hotWaterAction) hotWaterAction->OnActionStartEvent.Add(this, &EatMealSFX::OnDrinkWaterStart);
}

void EatMealSFX::OnDestroy() {
    if (hotWaterAction) hotWaterAction->OnActionStartEvent.Remove(this, &EatMealSFX::OnDrinkWaterStart);
}

void EatMealSFX::OnDrinkWaterStart() {
    if (AudioManager::instance) AudioManager::instance->PlaySFXByName("Eat");
}

}  // namespace game
