// game/world/ActionStartSFX.h — a card that sounds when it starts: the bath splashes, hot
// water pours, a meal is unwrapped. Which sound is the card's content ("startSound" in
// actions.json), so a new card with a new sound needs no code.
//
// Because the card's start event then has a subscriber, the card's own "Ok" or
// "Spend_Money" stays quiet and this is the only sound of the start.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class LocationAction;

class ActionStartSFX final : public engine::Component {
public:
    // Scene data: the card whose start sounds, and the named sound effect it plays.
    LocationAction* action = nullptr;
    std::string sfxName;

    void Awake() override;
    void OnDestroy() override;

    // Subscriber of the card's start event.
    void OnActionStart();
};

}  // namespace game
