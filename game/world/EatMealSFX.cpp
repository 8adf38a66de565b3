/*
 * Ties the "Eat" effect to the start event of the linked card, from Awake until OnDestroy; with no
 * card set, both leave the event alone.
 */
#include "game/world/EatMealSFX.h"

#include "game/world/LocationAction.h"
#include "game/phone/Feedback.h"

namespace game {

void EatMealSFX::Awake() {
    if (hotWaterAction) hotWaterAction->OnActionStartEvent.Add(this, &EatMealSFX::OnDrinkWaterStart);
}

void EatMealSFX::OnDestroy() {
    if (hotWaterAction) hotWaterAction->OnActionStartEvent.Remove(this, &EatMealSFX::OnDrinkWaterStart);
}

void EatMealSFX::OnDrinkWaterStart() {
    Feedback::Play("Eat");
}

}  // namespace game
