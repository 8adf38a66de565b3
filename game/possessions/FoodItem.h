// game/possessions/FoodItem.h — a food or drink delivery. The body check comes first and
// refuses before anything is charged; then the price leaves at once and the effects
// arrive spread over the delivery minutes.
#pragma once

#include <string>

#include "game/possessions/BasicItem.h"

namespace game {

class FoodItem final : public BasicItem {
public:
    engine::Label* waterUI = nullptr;
    engine::Label* timeUI = nullptr;
    // "吃" for food; any other verb (喝) makes it a drink with the drinking sound.
    std::string EatVerb = "吃";

    // Where the effects on the body (体温, 体力, 水分) and the delivery time are shown, and
    // the verb of its refusal ("吃不下啦！").
    void Effects(engine::Label* hot, engine::Label* energy, engine::Label* water, engine::Label* time,
                 std::string verb);

    void SetProperty() override;
    void BuyThis() override;
    // "45分"; from an hour on "1时<br>30分".
    std::string GetTimeStr() const override;
};

}  // namespace game
