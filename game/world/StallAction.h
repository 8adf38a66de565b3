// game/world/StallAction.h — the street stall: a location action whose income is drawn at
// random from a range.
//
// The money the next run brings is drawn whenever the card is refreshed and again right
// after every start, and is never shown: the card shows the range. The income is spread
// over the run, so a stall cut short pays only what it earned so far. A stall has no
// money check, no sleep hook of its own (only the bedtime guard) and raises no events.
#pragma once

#include <string>

#include "game/world/LocationAction.h"

namespace game {

class StallAction final : public LocationAction {
public:
    // Scene data: the range of the stall's income in yuan. A negative minimum lets a bad
    // evening lose money.
    float minMoney = 0.0f;
    float maxMoney = 0.0f;

    void SetProperty() override;
    void OnYesButtonClick() override;
    void ActionCallBack(FourStatuses fs) override;
    // "￥50~￥80", "-￥20~￥30".
    std::string GetPriceStr() const override;
    using LocationAction::GetPriceStr;
    // Draws the income of the next run.
    void ResetMoney();

private:
    static std::string RangeEnd(float money);
};

}  // namespace game
