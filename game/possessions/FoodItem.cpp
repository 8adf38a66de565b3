/*
 * Sells a food or drink by delivery. BuyThis checks the body, then charges, then passes the
 * minutes and the effects to the StatusManager, and ends with a notice and a sound. A refusal at
 * either of the first two steps returns before time or statuses are touched.
 */
#include "game/possessions/FoodItem.h"

#include <utility>

#include "engine/ui/Label.h"
#include "game/state/MoneyCause.h"
#include "game/core/StatusManager.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/BuyConfirmation.h"
#include "game/world/LocationAction.h"

namespace game {

void FoodItem::Effects(engine::Label* hot, engine::Label* energy, engine::Label* water, engine::Label* time,
                       std::string verb) {
    hotUI = hot;
    energyUI = energy;
    waterUI = water;
    timeUI = time;
    EatVerb = std::move(verb);
}

void FoodItem::SetProperty() {
    BasicItem::SetProperty();
    Setvalue(waterUI, fourStatuses.Water, 10.0f);
    if (timeUI) timeUI->text = GetTimeStr();
}

std::string FoodItem::GetTimeStr() const {
    // 90 minutes read "1时<br>30分", exactly 60 read "1时<br>0分", and 59 stay "59分".
    if (timeMinutes >= 60) {
        return std::to_string(timeMinutes / 60) + "时<br>" + std::to_string(timeMinutes % 60) + "分";
    }
    return std::to_string(timeMinutes) + "分";
}

void FoodItem::BuyThis() {
    if (!buy || !buy->statusManager) return;
    StatusManager& sm = *buy->statusManager;
    std::string reason;
    if (!sm.FoodStatusCheck(fourStatuses, reason)) {
        Feedback::Refuse(IconType::food, reason + EatVerb + "不下啦！", 2.0f);
        return;
    }
    // Taken before the charge, as the refusal quotes this balance.
    const float money = sm.PlayerMoney();
    if (!sm.ChangeMoney(fourStatuses.Income(), MoneyCause::kDelivery)) {
        RefuseMoney(money);
        return;
    }
    sm.AddTime(timeMinutes);
    // ChangeMoney has already moved the price, so the effects are passed on without their money
    // part.
    sm.SetStatuses(fourStatuses.WithoutMoney());
    Feedback::Post(IconType::food, "您的外卖<color=#" + LocationAction::ColorDigits(nameUI) + ">" + itemName +
                                       "</color>已下单！支出：<color=#" + LocationAction::ColorDigits(priceUI) + ">" +
                                       GetPriceStr() + "</color>。");
    Feedback::Play(EatVerb == "吃" ? "Eat" : "Drink");
}

}  // namespace game
