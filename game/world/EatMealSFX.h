// game/world/EatMealSFX.h — a meal crunches when it starts.
//
// Because the card's start event then has a subscriber, the card's own "Ok" or
// "Spend_Money" stays quiet and this is the only sound of the start.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LocationAction;

class EatMealSFX final : public engine::Component {
public:
    // Scene data: the card whose start sounds. The field and handler keep the names of
    // the hot-water sound this one was made from, so the two are wired alike.
    LocationAction* hotWaterAction = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Subscriber of the card's start event: plays "Eat".
    void OnDrinkWaterStart();
};

}  // namespace game
