// game/world/BathSFX.h — a bath splashes when it starts.
//
// Because the card's start event then has a subscriber, the card's own "Ok" or
// "Spend_Money" stays quiet and this is the only sound of the start.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LocationAction;

class BathSFX final : public engine::Component {
public:
    // Scene data: the card whose start sounds.
    LocationAction* bathAction = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Subscriber of the card's start event: plays "Bath".
    void OnBathStart();
};

}  // namespace game
