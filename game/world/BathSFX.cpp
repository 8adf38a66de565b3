/*
 * Plays the "Bath" effect whenever the linked card raises its start event, subscribing in Awake
 * and unsubscribing in OnDestroy; without a card it does nothing.
 */
#include "game/world/BathSFX.h"

#include "game/world/LocationAction.h"
#include "game/phone/Feedback.h"

namespace game {

void BathSFX::Awake() {
    if (bathAction) bathAction->OnActionStartEvent.Add(this, &BathSFX::OnBathStart);
}

void BathSFX::OnDestroy() {
    if (bathAction) bathAction->OnActionStartEvent.Remove(this, &BathSFX::OnBathStart);
}

void BathSFX::OnBathStart() {
    Feedback::Play("Bath");
}

}  // namespace game
