#include "game/possessions/BuyConfirmation.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StatusManager.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/BasicItem.h"
#include "game/ui/PanelFlight.h"

namespace game {

void BuyConfirmation::Start() {
    if (SelectPanelRT) {
        ogposition = SelectPanelRT->WorldPosition();
        SelectPanelRT->localScale = {0.0f, 0.0f};
    }
    if (canvasGroup) {
        canvasGroup->alpha = 0.0f;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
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
    StopSequence(running);
    running = StartSequence(Show());
}

void BuyConfirmation::Buy() {
    if (!isSelect || !nowShopItem || !statusManager) return;
    std::string reason;
    if (statusManager->IsNotBusy(reason)) {
        OnBuyEvent.Invoke();
        nowShopItem->BuyThis();
        StopSequence(running);
        running = StartSequence(UnShow());
    } else {
        Feedback::Refuse(type, reason, 2.0f);
    }
}

void BuyConfirmation::DontBuy() {
    if (!isSelect) return;
    Feedback::Play("Quit");
    StopSequence(running);
    running = StartSequence(UnShow());
}

engine::Sequence BuyConfirmation::Show() {
    OnShowEvent.Invoke();
    if (!SelectPanelRT || !canvasGroup || !nowShopItem) co_return;
    const engine::RectTransform* entry = nowShopItem->GetRectTransform();
    co_await PanelFlight::Open(SelectPanelRT, canvasGroup, entry ? entry->WorldPosition() : ogposition, ogposition,
                               appearTime);
}

engine::Sequence BuyConfirmation::UnShow() {
    OnUnShowEvent.Invoke();
    if (SelectPanelRT && canvasGroup) {
        const engine::RectTransform* entry = nowShopItem ? nowShopItem->GetRectTransform() : nullptr;
        co_await PanelFlight::Close(SelectPanelRT, canvasGroup, entry ? entry->WorldPosition() : ogposition,
                                    ogposition, appearTime);
    }
    nowShopItem = nullptr;
    isSelect = false;
}

}  // namespace game
