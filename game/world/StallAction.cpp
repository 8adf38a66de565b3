/*
 * Puts a random income into the card's statuses before a run, then checks, starts and settles that
 * run. SetProperty draws before the base class refreshes the card. A tap that passes the checks
 * starts the activity and then draws again, and the callback reports the result by the sign of the
 * income.
 */
#include "game/world/StallAction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/core/StatusManager.h"
#include "game/feedback/Feedback.h"

namespace game {

void StallAction::ResetMoney() {
    // A range written backwards in the content still means the same range.
    const float low = std::min(minMoney, maxMoney);
    const float high = std::max(minMoney, maxMoney);
    // Drawn to the jiao, so the balance stays whole jiao and the header shows it exactly.
    fourStatuses.Money = static_cast<float>(Money::FromYuan(random().Range(low, high)).ToJiao().ToYuan());
}

void StallAction::SetProperty() {
    ResetMoney();
    LocationAction::SetProperty();
}

std::string StallAction::RangeEnd(float money) {
    std::string out = money < 0.0f ? "-" : "";
    return out + LocationAction::GetPriceStr(money);
}

std::string StallAction::GetPriceStr() const { return RangeEnd(minMoney) + "~" + RangeEnd(maxMoney); }

void StallAction::OnYesButtonClick() {
    if (!IsOpen) {
        RefuseClosed();
        return;
    }
    if (!statusManager) return;
    // The bedtime guard is optional; when it refuses, nothing has started and the cooldown is
    // untouched.
    if (forceSleepCheck && !forceSleepCheck(timeCost)) return;
    if (!PassesCooldownBusyAndBodyChecks()) return;
    StartActivity(false);
    StartCoolDown();
    // Must follow StartActivity: this draw belongs to the next run, not to the one just started.
    ResetMoney();
    Feedback::Play("SetStall");
    Collapse();
}

void StallAction::ActionCallBack(FourStatuses fs) {
    ResetAction();
    // A run that breaks even matches neither branch and ends without sound or notice.
    if (fs.Income() > Money()) {
        Feedback::Play("Earn_Money");
        Feedback::Post(IconType::money, "近期收支：您盈利了<color=#" + ColorDigits(priceUI) + ">" +
                                            LocationAction::GetPriceStr(fs.Money) + "</color>！");
    } else if (fs.Income() < Money()) {
        Feedback::Play("Spend_Money");
        Feedback::Post(IconType::money, "近期收支：您亏损了<color=#" + ColorDigits(priceUI) + ">" +
                                            LocationAction::GetPriceStr(fs.Money) + "</color>！");
    }
}

}  // namespace game
