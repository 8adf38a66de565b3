/*
 * Shows an item's market state in its cell and carries out listing, retitling, unlisting and sale.
 * A tap passes the cell to the SellController, which later calls Selling or UnSelling; on clock
 * steps it calls CheckNowTimeSell. These change the item through the registry, reached by way of
 * the controller, and the cell's look follows when Take receives the change. Awake must run first,
 * since it finds the labels and parts the other methods use.
 */
#include "game/possessions/UsedItem.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/state/MoneyCause.h"
#include "game/core/StatusManager.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/SellController.h"
#include "game/world/LocationAction.h"

namespace game {

namespace {

// Searches depth first: the node itself, then each child's whole subtree in order. The first label
// found wins.
engine::Label* LabelIn(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* label = node->GetComponent<engine::Label>()) return label;
    for (const auto& child : node->children()) {
        if (auto* label = LabelIn(child.get())) return label;
    }
    return nullptr;
}

void Show(engine::Node* node, bool on) {
    if (node) node->SetActive(on);
}

// A listing's price range and its sale, rounded to whole yuan as the market always wrote them.
std::string Whole(float price) { return std::isfinite(price) ? Money::FromYuan(price).WholeText() : Money().WholeText(); }

}  // namespace

// Counts the bytes that start a UTF-8 character and skips continuation bytes, whose top two bits
// are 10. "出A" is 4 bytes but counts as 2.
int UsedItem::CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

void UsedItem::Awake() {
    thisRectTransform = &node->rect;
    backImage = GetComponent<engine::Image>();
    button = GetComponent<engine::Button>();
    // The named parts are looked up under the icon, while the two price labels further down hang
    // from the cell itself. Parts that are not found stay null, and later uses check for that.
    if (icon) {
        NameObj = icon->FindChild("Name");
        OnSellingObj = icon->FindChild("OnSelling");
        SoldObj = icon->FindChild("Sold");
        sellTextObj = icon->FindChild("SellText");
        Nametext = LabelIn(NameObj);
        Selltext = LabelIn(sellTextObj);
        engine::Node* pictureNode = icon->FindChild("Picture");
        // Without a "Picture" child the sprite goes on the icon's own image.
        if (auto* picture = (pictureNode ? pictureNode : icon)->GetComponent<engine::Image>()) picture->sprite = sprite;
    }
    Lowtext = LabelIn(node->FindChild("LowPriceText"));
    Hightext = LabelIn(node->FindChild("HighPriceText"));
    if (Lowtext) Lowtext->text = "￥" + Whole(lowPrice);
    if (Hightext) Hightext->text = "￥" + Whole(highPrice);
    if (Nametext) Nametext->text = itemName;
    // The starting look is an unlisted item with its name. The cell's own visibility is left to
    // Take.
    Show(NameObj, true);
    Show(OnSellingObj, false);
    Show(SoldObj, false);
    Show(sellTextObj, false);
    // Added after the titles set by the scene, so it becomes the last of the cell's own tags.
    titlesList.push_back("出" + itemName);
    if (button) button->onClick.Add(this, &UsedItem::OnButtonClick);
}

void UsedItem::OnDestroy() {
    if (button) button->onClick.Remove(this, &UsedItem::OnButtonClick);
}

PlayerItemManager* UsedItem::Registry() const { return sellController ? sellController->playerItemManager : nullptr; }

const Listing* UsedItem::GetListing() const {
    const PlayerItemManager* registry = Registry();
    return registry ? registry->ListingOf(itemId) : nullptr;
}

void UsedItem::OnButtonClick() {
    if (sellController) sellController->SelectThis(this);
}

void UsedItem::Take(const PossessionChange& change) {
    switch (change.type) {
        case ItemType::unpossessed: SetTypeUnpossed(); break;
        case ItemType::possessed: SetTypePossessed(); break;
        case ItemType::selling: SetTypeSelling(change.listing); break;
        case ItemType::sold: SetTypeSold(); break;
    }
}

// Looks at every sibling cell, not just this one. It has to run after gridCell has been switched,
// or it would judge by the old visibility.
void UsedItem::ShowEmptyText() const {
    if (!emptyText) return;
    bool anyShown = false;
    if (const engine::Node* list = gridCell ? gridCell->parent() : nullptr) {
        for (const auto& cell : list->children()) anyShown = anyShown || cell->activeSelf();
    }
    Show(emptyText, !anyShown);
}

// The parts inside the hidden cell are reset as well, so no mark of an earlier listing or sale
// remains in it.
void UsedItem::SetTypeUnpossed() {
    type = ItemType::unpossessed;
    Show(gridCell, false);
    Show(sellTextObj, false);
    Show(SoldObj, false);
    Show(OnSellingObj, false);
    Show(NameObj, true);
    ShowEmptyText();
}

void UsedItem::SetTypePossessed() {
    type = ItemType::possessed;
    Show(gridCell, true);
    Show(sellTextObj, false);
    Show(SoldObj, false);
    Show(OnSellingObj, false);
    Show(NameObj, true);
    ShowEmptyText();
}

// A listed or sold item is still the player's to see: its cell shows whatever state it
// came from (a loaded record goes straight to the listing).
void UsedItem::SetTypeSelling(const Listing& listing) {
    type = ItemType::selling;
    // The title is the listing's: the same after a load as when it was listed.
    if (Selltext) Selltext->text = listing.title;
    Show(gridCell, true);
    Show(sellTextObj, true);
    Show(SoldObj, false);
    Show(OnSellingObj, true);
    Show(NameObj, false);
    ShowEmptyText();
}

// The name and the listing text are left as they were: after a listing, the title stays visible
// beside the sold mark.
void UsedItem::SetTypeSold() {
    type = ItemType::sold;
    Show(gridCell, true);
    Show(SoldObj, true);
    Show(OnSellingObj, false);
    ShowEmptyText();
}

const std::string& UsedItem::SellingText() const {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::string none;
    return Selltext ? Selltext->text : none;
}

void UsedItem::SetBackColor(engine::Color backColor) {
    if (backImage) backImage->color = backColor;
}

void UsedItem::Selling(const std::string& text) {
    // Without the registry nothing could be listed: nothing is said to be.
    PlayerItemManager* registry = Registry();
    if (!registry) return;
    const ItemType now = registry->TypeOf(itemId);
    if (now == ItemType::selling) {
        // A retitle passes on the text alone: no new price or sale time is drawn, even if the new
        // title crosses the length limit. An item that is neither listed nor possessed falls
        // through both branches unchanged.
        registry->Retitle(itemId, text);
        Feedback::Post(IconType::sHand, "已成功修改<color=#" + LocationAction::ColorDigits(Nametext) + ">" + itemName +
                                            "</color>的标题。",
                       2.0f);
    } else if (now == ItemType::possessed) {
        SettingSellingTimePrice(text);
    }
}

void UsedItem::SettingSellingTimePrice(const std::string& text) {
    StatusManager* sm = sellController ? sellController->statusManager : nullptr;
    const float u = random().Range(0.5f, 1.0f);
    // Rounded up to whole minutes: with 2 standard hours, u 0.75 gives 90 minutes, and the
    // possible span is 60 to 120.
    const int minutes = static_cast<int>(std::ceil(u * static_cast<float>(standardSellHours) * 60.0f));
    const ClockTime now = sm ? sm->NowTime() : ClockTime();
    // A longer title raises the lower bound to the middle: for prices 100 to 200, up to 40
    // characters draws from 100 to 200, and 41 or more from 150 to 200. The count includes the 19
    // characters of kTextPrefix, which leaves 21 for the words before the bound rises.
    const float floor = CharacterCount(text) <= kLongTitle ? lowPrice : (lowPrice + highPrice) * 0.5f;
    // Drawn to the jiao, so the balance stays whole jiao and the header shows it exactly.
    const float price = static_cast<float>(Money::FromYuan(random().Range(floor, highPrice)).ToJiao().ToYuan());
    // The listing is drawn whole first, so the cell shows its title as it turns listed.
    if (PlayerItemManager* registry = Registry()) registry->List(itemId, {text, price, now + ClockTime::FromMinutes(minutes)});
    // The message gives the item's full price range, not the price just drawn.
    Feedback::Post(IconType::sHand, "已上架<color=#" + LocationAction::ColorDigits(Nametext) + ">" + itemName +
                                        "</color>，预估价格：<color=#" + LocationAction::ColorDigits(Lowtext) + ">￥" +
                                        Whole(lowPrice) + "~" + Whole(highPrice) + "</color>！");
}

void UsedItem::UnSelling() {
    PlayerItemManager* registry = Registry();
    // The controller calls this for any selected item when the panel is cancelled; an owned but
    // unlisted one leaves here without a message.
    if (!registry || registry->TypeOf(itemId) != ItemType::selling) return;
    registry->ChangeItemType(ItemType::possessed, itemId, PossessionCause::kUnlist);
    Feedback::Post(IconType::sHand,
                   "已下架<color=#" + LocationAction::ColorDigits(Nametext) + ">" + itemName + "</color>。");
}

void UsedItem::CheckNowTimeSell(ClockTime nowTime) {
    const Listing* listing = GetListing();
    // Compared in minutes, with the sale minute itself included: a sale time of 600 is left alone
    // at 599 and sold at 600. After a jump to 650 it still sells, at the listed price.
    if (!listing || nowTime.TransToMinutes() < listing->saleTime.TransToMinutes()) return;
    // Copied while the item is still listed. The message below needs the price after the item has
    // turned sold and its listing no longer applies.
    const float price = listing->price;
    StatusManager* sm = sellController ? sellController->statusManager : nullptr;
    const Money income = Money::FromYuan(price);
    if (sm) sm->ChangeMoney(income, MoneyCause::kMarket);
    // Turning the item sold is what stops a second payment: on the next clock step CheckListings
    // no longer finds it of type selling.
    if (PlayerItemManager* registry = Registry()) registry->ChangeItemType(ItemType::sold, itemId, PossessionCause::kSale);
    Feedback::Play("Earn_Money");
    Feedback::Post(IconType::sHand, "您上架的好物<color=#" + LocationAction::ColorDigits(Nametext) + ">" + itemName +
                                        "</color>已售出，收入<color=#" + LocationAction::ColorDigits(Lowtext) + ">￥" +
                                        Whole(price) + "</color>！");
}

}  // namespace game
