/*
 * Runs the purchase dialogue for one entry at a time. SelectThis records the entry and starts
 * Opening; Buy or DontBuy then starts Closing, which releases the entry. The purchase itself is
 * left to the entry's BuyThis.
 */
#include "game/possessions/BuyConfirmation.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/BasicItem.h"

namespace game {

void BuyConfirmation::Show(engine::Image* picture, engine::Label* question, engine::Label* deliveryTime) {
    IconImage = picture;
    item = question;
    time = deliveryTime;
}

void BuyConfirmation::Start() {
    TradePanel::Start();
    isSelect = false;
}

void BuyConfirmation::SelectThis(BasicItem* sitem) {
    if (isSelect || !sitem) return;
    nowShopItem = sitem;
    isSelect = true;
    if (IconImage && sitem->icon) IconImage->sprite = sitem->icon->sprite;
    if (item) item->text = "要购买" + sitem->itemName + "吗？";
    if (time) time->text = sitem->GetTimeStr();
    Feedback::Play("EnterB");
    Run(Opening());
}

// A busy player gets a refusal and the panel stays open. Once past that check the panel closes
// whatever BuyThis did, since BuyThis returns nothing and reports its own refusals.
void BuyConfirmation::Buy() {
    if (!isSelect || !nowShopItem || !statusManager) return;
    std::string reason;
    if (statusManager->IsNotBusy(reason)) {
        OnBuyEvent.Invoke();
        nowShopItem->BuyThis();
        Run(Closing());
    } else {
        Feedback::Refuse(type, reason, 2.0f);
    }
}

void BuyConfirmation::DontBuy() {
    if (!isSelect) return;
    Feedback::Play("Quit");
    Run(Closing());
}

engine::Sequence BuyConfirmation::Opening() {
    OnShowEvent.Invoke();
    if (!nowShopItem) co_return;
    co_await FlyOpen(nowShopItem->GetRectTransform());
}

// The entry is the target of the flight back, so it is cleared only after the flight has ended.
engine::Sequence BuyConfirmation::Closing() {
    OnUnShowEvent.Invoke();
    co_await FlyClose(nowShopItem ? nowShopItem->GetRectTransform() : nullptr);
    nowShopItem = nullptr;
    isSelect = false;
}

}  // namespace game
