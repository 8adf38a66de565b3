/*
 * Plays the named sound when the card's start event fires: Awake subscribes, OnDestroy
 * unsubscribes, and a null action or empty name means silence.
 */
#include "game/world/ActionStartSFX.h"

#include "game/feedback/Feedback.h"
#include "game/world/LocationAction.h"

namespace game {

void ActionStartSFX::Awake() {
    if (action) action->OnActionStartEvent.Add(this, &ActionStartSFX::OnActionStart);
}

void ActionStartSFX::OnDestroy() {
    if (action) action->OnActionStartEvent.Remove(this, &ActionStartSFX::OnActionStart);
}

void ActionStartSFX::OnActionStart() {
    if (!sfxName.empty()) Feedback::Play(sfxName);
}

}  // namespace game
