/*
 * Plays the "Drink" effect on each start event of the linked card; the subscription made in Awake
 * is taken back in OnDestroy, and both skip a card that was not set.
 */
#include "game/world/DrinkHotWaterSFx.h"

#include "game/world/LocationAction.h"
#include "game/phone/Feedback.h"

namespace game {

void DrinkHotWaterSFx::Awake() {
    if (hotWaterAction) hotWaterAction->OnActionStartEvent.Add(this, &DrinkHotWaterSFx::OnDrinkWaterStart);
}

void DrinkHotWaterSFx::OnDestroy() {
    if (hotWaterAction) hotWaterAction->OnActionStartEvent.Remove(this, &DrinkHotWaterSFx::OnDrinkWaterStart);
}

void DrinkHotWaterSFx::OnDrinkWaterStart() {
    Feedback::Play("Drink");
}

}  // namespace game
