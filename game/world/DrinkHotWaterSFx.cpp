#include "game/world/DrinkHotWaterSFx.h"

#include "game/phone/AudioManager.h"
#include "game/world/LocationAction.h"

namespace game {

void DrinkHotWaterSFx::Awake() {
    if (hotWaterAction) hotWaterAction->OnActionStartEvent.Add(this, &DrinkHotWaterSFx::OnDrinkWaterStart);
}

void DrinkHotWaterSFx::OnDestroy() {
    if (hotWaterAction) hotWaterAction->OnActionStartEvent.Remove(this, &DrinkHotWaterSFx::OnDrinkWaterStart);
}

void DrinkHotWaterSFx::OnDrinkWaterStart() {
    if (AudioManager::instance) AudioManager::instance->PlaySFXByName("Drink");
}

}  // namespace game
