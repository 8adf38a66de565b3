// game/world/DrinkHotWaterSFx.h — a cup of hot water gulps when it starts.
//
// Because the card's start event then has a subscriber, the card's own "Ok" or
// "Spend_Money" stays quiet and this is the only sound of the start.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LocationAction;

class DrinkHotWaterSFx final : public engine::Component {
public:
    // Scene data: the card whose start sounds.
    LocationAction* hotWaterAction = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Subscriber of the card's start event: plays "Drink".
    void OnDrinkWaterStart();
};

}  // namespace game
