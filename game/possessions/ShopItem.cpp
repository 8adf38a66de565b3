/*
 * Drives a shop entry for a durable item: it fills the labels, takes the payment and reflects
 * ownership on the button. BuyThis does not disable the entry itself; it changes the item's type
 * in the registry, and the resulting change comes back through Take. Own must have set the id
 * before a purchase, since that id is what gets registered.
 */
#include "game/possessions/ShopItem.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/state/MoneyCause.h"
#include "game/core/StatusManager.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/BuyConfirmation.h"
#include "game/world/LocationAction.h"

namespace game {

// Stores the mark without showing or hiding it; that follows from the next Take or button call.
void ShopItem::Own(int itemId, engine::Node* owned) {
    id = itemId;
    ownedMark = owned;
}

// Stores the text; the label shows it once SetProperty runs.
void ShopItem::Detail(std::string text, engine::Label* label) {
    detail = std::move(text);
    detailUI = label;
}

void ShopItem::SetProperty() {
    if (priceUI) priceUI->text = GetPriceStr();
    if (nameUI) nameUI->text = itemName;
    if (detailUI) detailUI->text = detail;
}

void ShopItem::BuyThis() {
    // Without the registry the purchase could not be recorded: nothing is paid.
    if (!buy || !buy->statusManager || !buy->playerItemManager) return;
    StatusManager& sm = *buy->statusManager;
    // Read before the charge, so a refusal is given the balance the player had when tapping.
    const float money = sm.PlayerMoney();
    // The charge decides the rest: if it fails, no time passes and the item's type stays as it
    // was. On success the delivery minutes are added before the item is registered as possessed.
    if (sm.ChangeMoney(fourStatuses.Income(), MoneyCause::kShop)) {
        sm.AddTime(timeMinutes);
        buy->playerItemManager->ChangeItemType(ItemType::possessed, id, PossessionCause::kBuy);
        Feedback::Post(IconType::shop, "已支付：<color=#" + LocationAction::ColorDigits(priceUI) + ">" + GetPriceStr() +
                                           "</color>，订单<color=#" + LocationAction::ColorDigits(nameUI) + ">" +
                                           itemName + "</color>正派送至您的住所。");
        Feedback::Play("Spend_Money");
    } else {
        RefuseMoney(money);
    }
}

void ShopItem::Take(const PossessionChange& change) {
    if (change.Owned()) {
        DisableButton();
    } else {
        EnableButton();
    }
}

// Button and mark change together, here and in EnableButton, so a disabled entry always has its
// reason beside it.
void ShopItem::DisableButton() {
    if (button) button->interactable = false;
    if (ownedMark) ownedMark->SetActive(true);
}

void ShopItem::EnableButton() {
    if (button) button->interactable = true;
    if (ownedMark) ownedMark->SetActive(false);
}

}  // namespace game
