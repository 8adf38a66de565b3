/*
 * Fills a shop entry's labels from its offer and turns a tap into a request to the confirmation
 * panel. The entry's builder calls Offer and Show first; Awake then hooks the button, and Start
 * calls SetProperty, which writes the labels once. Later changes to the offer reach the screen
 * only when SetProperty runs again. The label and image pointers are optional, and a null one is
 * skipped.
 */
#include "game/possessions/BasicItem.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/BuyConfirmation.h"
#include "game/possessions/ItemsContent.h"
#include "game/ui/EffectMarks.h"
#include "game/state/Money.h"
#include "game/world/LocationAction.h"

namespace game {

void BasicItem::Offer(std::string name, int minutes, const FourStatuses& change) {
    itemName = std::move(name);
    timeMinutes = minutes;
    fourStatuses = change;
}

void BasicItem::Show(const ItemsContent& looks, BuyConfirmation* confirmation, engine::Image* picture,
                     engine::Label* name, engine::Label* price) {
    pluscolor = looks.pluscolor;
    minuscolor = looks.minuscolor;
    buy = confirmation;
    icon = picture;
    nameUI = name;
    priceUI = price;
}

void BasicItem::Awake() {
    rectTransform = &node->rect;
    backImage = GetComponent<engine::Image>();
    button = GetComponent<engine::Button>();
    if (button) button->onClick.Add(this, &BasicItem::OnButtonClick);
}

// SetProperty is virtual, so a derived entry fills its own labels here too.
void BasicItem::Start() { SetProperty(); }

// Undoes the subscription from Awake, so the button holds no callback into a destroyed entry.
void BasicItem::OnDestroy() {
    if (button) button->onClick.Remove(this, &BasicItem::OnButtonClick);
}

void BasicItem::OnButtonClick() {
    if (buy) buy->SelectThis(this);
}

void BasicItem::SetProperty() {
    if (priceUI) priceUI->text = GetPriceStr();
    Setvalue(hotUI, fourStatuses.Hotness, 2.0f);
    Setvalue(energyUI, fourStatuses.Energy, 10.0f);
    if (nameUI) nameUI->text = itemName;
}

std::string BasicItem::GetTimeStr() const { return std::to_string(timeMinutes) + "分"; }

// An infinite or NaN amount reads as the default Money instead of being converted.
std::string BasicItem::PriceNumber(float value) {
    return std::isfinite(value) ? Money::FromYuan(value).Text() : Money().Text();
}

// The stored price is negative, hence Abs: an income of -12.5 reads "￥ 12.5".
std::string BasicItem::GetPriceStr() const { return "￥ " + fourStatuses.Income().Abs().Text(); }

std::string BasicItem::GetPriceStr(float money) { return "￥" + PriceNumber(money); }

void BasicItem::SetBackColor(engine::Color backColor) {
    if (backImage) backImage->color = backColor;
}

std::string BasicItem::Marks(float value, float scale) { return EffectMarks::FromValue(value, scale); }

// Zero counts with the losses here: only a value above 0 takes pluscolor.
void BasicItem::Setvalue(engine::Label* ui, float value, float scale) const {
    if (!ui) return;
    ui->text = Marks(value, scale);
    ui->color = value > 0.0f ? pluscolor : minuscolor;
}

void BasicItem::RefuseMoney(float money) const {
    Feedback::Refuse(IconType::shop,
                     "现有余额<color=#" + LocationAction::ColorDigits(priceUI) + ">" + GetPriceStr(money) +
                         "</color>，无法购买<color=#" + LocationAction::ColorDigits(nameUI) + ">" + itemName +
                         "</color>！",
                     2.0f);
}

}  // namespace game
