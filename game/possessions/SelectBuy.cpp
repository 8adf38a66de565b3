/*
 * Asks for confirmation before a shop entry is bought, in a panel that grows out of the entry and
 * shrinks back into it. SelectThis picks the entry and starts Show; Buy or DontBuy starts UnShow,
 * which clears the selection at its end. isSelect and nowShopItem span that whole time, and
 * running holds the current animation so that it can be stopped before the next one starts.
 */
#include "game/possessions/SelectBuy.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StatueManager.h"
#include "game/phone/Feedback.h"
#include "game/possessions/BasicItem.h"

namespace game {

void SelectBuy::Start() {
    if (SelectPanelRT) {
        // Read before the animations move the panel; both use it as the open position.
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

void SelectBuy::SelectThis(BasicItem* sitem) {
    // isSelect stays true until closing has finished, so another entry cannot be chosen while the
    // panel shrinks.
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

void SelectBuy::Buy() {
    if (!isSelect || !nowShopItem || !statueManager) return;
    std::string reason;
    // Listeners hear of the purchase before BuyThis carries it out; a refusal keeps the panel open
    // with the entry selected.
    if (statueManager->IsNotBusy(reason)) {
        OnBuyEvent.Invoke();
        nowShopItem->BuyThis();
        StopSequence(running);
        running = StartSequence(UnShow());
    } else {
        Feedback::Refuse(type, reason, 2.0f);
    }
}

void SelectBuy::DontBuy() {
    if (!isSelect) return;
    Feedback::Play("Quit");
    StopSequence(running);
    running = StartSequence(UnShow());
}

engine::Sequence SelectBuy::Show() {
    OnShowEvent.Invoke();
    if (!SelectPanelRT || !canvasGroup || !nowShopItem) co_return;
    // The panel catches clicks at once but stays non-interactable until it is fully open.
    canvasGroup->blocksRaycasts = true;
    canvasGroup->interactable = false;
    const engine::RectTransform* entry = nowShopItem->GetRectTransform();
    const engine::Vector2 start = entry ? entry->WorldPosition() : ogposition;
    SelectPanelRT->SetWorldPosition(start);
    const engine::Vector2 differ = ogposition - start;
    for (float t = 0.0f; t < appearTime;) {
        t += co_await engine::NextFrame();
        // The square root makes the growth quick at first: a quarter of appearTime gives a = 0.5.
        const float a = std::sqrt(std::fmin(t / appearTime, 1.0f));
        SelectPanelRT->SetWorldPosition(start + differ * a);
        canvasGroup->alpha = a;
        SelectPanelRT->localScale = {a, a};
    }
    canvasGroup->alpha = 1.0f;
    SelectPanelRT->SetWorldPosition(ogposition);
    SelectPanelRT->localScale = {1.0f, 1.0f};
    canvasGroup->interactable = true;
}

engine::Sequence SelectBuy::UnShow() {
    OnUnShowEvent.Invoke();
    if (SelectPanelRT && canvasGroup) {
        canvasGroup->interactable = false;
        const engine::RectTransform* entry = nowShopItem ? nowShopItem->GetRectTransform() : nullptr;
        const engine::Vector2 start = entry ? entry->WorldPosition() : ogposition;
        SelectPanelRT->SetWorldPosition(ogposition);
        const engine::Vector2 differ = ogposition - start;
        // Starts at a = 1, so closing a half-open panel first snaps it to full size.
        for (float t = 0.0f; t < appearTime; t += co_await engine::NextFrame()) {
            const float a = std::sqrt(std::fmax(1.0f - t / appearTime, 0.0f));
            canvasGroup->alpha = a;
            SelectPanelRT->SetWorldPosition(start + differ * a);
            SelectPanelRT->localScale = {a, a};
        }
        SelectPanelRT->SetWorldPosition(start);
        SelectPanelRT->localScale = {0.0f, 0.0f};
        canvasGroup->alpha = 0.0f;
        canvasGroup->blocksRaycasts = false;
    }
    // Outside the panel check, so the selection ends even without a panel; the entry had to stay
    // set until its position was read.
    nowShopItem = nullptr;
    isSelect = false;
}

}  // namespace game
