/*
 * Runs one action card from tap to finished activity. Content values and widgets are stored first,
 * then waking hooks up the buttons and takes the status manager from the parent's manager. A
 * confirm passes a chain of checks, hands the change to the status manager and subscribes the card
 * to its time and temperature events. Those events drain the card and add its heat until the time
 * is used up or the completion callback arrives, and both paths end in the same reset. The
 * cooldown is kept apart from the run, so a reset leaves it standing.
 */
#include "game/world/LocationAction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/world/LocationActionManager.h"
#include "game/feedback/Feedback.h"
#include "game/ui/EffectMarks.h"
#include "game/world/ActionsContent.h"
#include "game/world/OpeningHours.h"
#include "game/world/WeatherSystem.h"

namespace game {

// Copies values only. The labels keep their old text until SetProperty next runs, as it does in
// Start and ShowThis.
void LocationAction::Offer(const ActionCardData& data, const ActionsContent& looks) {
    ActionName = data.name;
    detail = data.detail;
    pluscolor = looks.pluscolor;
    minuscolor = looks.minuscolor;
    timeCoolDown = data.cooldown;
    timeCost = data.duration;
    fourStatuses = data.change;
    plusBasicHotness = data.plusBasicHotness;
    plusMaxHotness = data.plusMaxHotness;
    IsActive = !data.locked;
}

// Must come before Awake, which adds the click handlers to whatever buttons are stored by then; a
// button handed over later would get none. The widgets are borrowed, and any of them may be null.
void LocationAction::Show(const Card& card) {
    nameUI = card.name;
    timeUI = card.time;
    priceUI = card.price;
    detailUI = card.detail;
    hotUI = card.hot;
    energyUI = card.energy;
    waterUI = card.water;
    property = card.property;
    backbutton = card.button;
    backImage = card.back;
    yesButton = card.yes;
    noButton = card.no;
}

namespace {

void SetShown(engine::Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

template <class T>
engine::Node* NodeOf(const T* component) {
    return component ? component->node : nullptr;
}

// The three effect marks are hidden through their parent node, so whatever shares that node with
// the label goes with it.
engine::Node* ParentOf(const engine::Label* label) {
    return label && label->node ? label->node->parent() : nullptr;
}

}  // namespace

void LocationAction::Awake() {
    if (backbutton) backbutton->onClick.Add(this, &LocationAction::OnButtonClick);
    if (yesButton) yesButton->onClick.Add(this, &LocationAction::OnYesButtonClick);
    if (noButton) noButton->onClick.Add(this, &LocationAction::OnNoButtonClick);
    if (node && node->parent()) {
        if (auto* manager = node->parent()->GetComponent<LocationActionManager>()) {
            // Registers under index, the number map points use, so index must be set before the
            // card wakes. The manager's status manager then replaces one a builder set earlier.
            manager->SetAction(this, index);
            statusManager = manager->statusManager;
        }
    }
}

void LocationAction::Start() { SetProperty(); }

// Drops the event subscriptions too, since a card can be destroyed in the middle of a run.
void LocationAction::OnDestroy() {
    if (backbutton) backbutton->onClick.Remove(this, &LocationAction::OnButtonClick);
    if (yesButton) yesButton->onClick.Remove(this, &LocationAction::OnYesButtonClick);
    if (noButton) noButton->onClick.Remove(this, &LocationAction::OnNoButtonClick);
    if (statusManager) {
        statusManager->TimeChangeEvent.Remove(this, &LocationAction::CheckTimeLeft);
        statusManager->TemperatureBasicMaxEvent.Remove(this, &LocationAction::OnTemperature);
    }
}

void LocationAction::OnButtonClick() {
    if (!IsOpen) return;  // the place's own rule explains why
    if (IsExpand) {
        Collapse();
    } else {
        EnableExpand();
    }
}

void LocationAction::OnNoButtonClick() { Collapse(); }

void LocationAction::EnableExpand() {
    IsExpand = true;
    SetShown(NodeOf(timeUI), false);
    SetShown(NodeOf(priceUI), false);
    SetShown(ParentOf(hotUI), false);
    SetShown(ParentOf(energyUI), false);
    SetShown(ParentOf(waterUI), false);
    SetShown(property, false);
    SetShown(NodeOf(detailUI), true);
    SetShown(NodeOf(yesButton), true);
    SetShown(NodeOf(noButton), true);
}

void LocationAction::Collapse() {
    IsExpand = false;
    SetShown(NodeOf(timeUI), true);
    SetShown(NodeOf(priceUI), true);
    SetShown(ParentOf(hotUI), true);
    SetShown(ParentOf(energyUI), true);
    SetShown(ParentOf(waterUI), true);
    SetShown(property, true);
    SetShown(NodeOf(detailUI), false);
    SetShown(NodeOf(yesButton), false);
    SetShown(NodeOf(noButton), false);
}

void LocationAction::Refuse(const std::string& text, float seconds) {
    Feedback::Refuse(IconType::map, text, seconds);
}

std::string LocationAction::CoolDownText() const {
    return "太早啦，等到<color=#" + ColorDigits(timeUI) + ">" + NextUse().OneDayTransToString() +
           "</color>再试试吧！";
}

// Stops at the first failure, so the player gets one refusal and not several. It reads
// statusManager without a test; the caller has to rule out null first.
bool LocationAction::PassesCooldownBusyAndBodyChecks() const {
    if (!coolDown_.Done(statusManager->NowTime())) {
        Refuse(CoolDownText(), 3.0f);
        return false;
    }
    std::string text;
    if (!statusManager->IsNotBusy(text)) {
        Refuse(text, 2.0f);
        return false;
    }
    text.clear();
    if (!statusManager->StatusCheck(fourStatuses, text, false)) {
        Refuse(text + "状态好些再来吧！", 3.0f);
        return false;
    }
    return true;
}

void LocationAction::OnYesButtonClick() {
    if (!IsOpen) {
        RefuseClosed();
        return;
    }
    if (!statusManager) return;  // a card the builder never connected cannot run
    // A card with a sleepCheck is judged by that alone; forceSleepCheck is consulted only when
    // there is none.
    if (sleepCheck) {
        if (!sleepCheck()) return;
    } else if (forceSleepCheck && !forceSleepCheck(timeCost)) {
        return;
    }
    if (!PassesCooldownBusyAndBodyChecks()) return;
    // Income has the opposite sign of the Money member: a cost of 12 yuan gives -12 and takes this
    // branch, which checks the balance and settles the money at the start. Free and earning cards
    // take the other branch.
    if (fourStatuses.Income() < Money()) {
        if (!statusManager->CheckMoney(fourStatuses.Income())) {
            Refuse("现有余额<color=#" + ColorDigits(priceUI) + ">" + GetPriceStr(statusManager->PlayerMoney()) +
                       "</color>不足！",
                   2.0f);
            return;
        }
        StartActivity(true);
        if (OnActionStartEvent.HasSubscribers()) {
            OnActionStartEvent.Invoke();
        } else {
            Feedback::Play("Spend_Money");
        }
        // Here the cooldown begins after the start event, in the other branch before it, so a
        // start subscriber reading NextUse sees the previous cooldown on a paid card and the new
        // one on a free card.
        StartCoolDown();
    } else {
        StartActivity(false);
        StartCoolDown();
        if (OnActionStartEvent.HasSubscribers()) {
            OnActionStartEvent.Invoke();
        } else {
            Feedback::Play("Ok");
        }
    }
    Collapse();
}

void LocationAction::StartActivity(bool IsInstantAddMoney) {
    statusManager->AddTime(timeCost);
    minutesLeft = timeCost.TransToMinutes();
    // Taken off first so that a card can never hold two subscriptions, whatever ended
    // its previous run.
    statusManager->TimeChangeEvent.Remove(this, &LocationAction::CheckTimeLeft);
    statusManager->TimeChangeEvent.Add(this, &LocationAction::CheckTimeLeft);
    // The callback holds a plain pointer to this card, so the card must still exist when the
    // activity stops. It goes through the virtual ActionCallBack, so a derived card's own version
    // is the one that runs.
    statusManager->SetStatuses(fourStatuses, IsInstantAddMoney, [this](FourStatuses fs) { ActionCallBack(fs); }, ActionName);
    statusManager->TemperatureBasicMaxEvent.Remove(this, &LocationAction::OnTemperature);
    statusManager->TemperatureBasicMaxEvent.Add(this, &LocationAction::OnTemperature);
}

// The cooldown counts from the start of the run, not its end. The button is freed by ResetAction
// and not by the cooldown, so a card can be opened while still cooling down and is then refused on
// confirm.
void LocationAction::StartCoolDown() {
    if (backbutton) backbutton->interactable = false;
    coolDown_ = TimedRun::Begin(statusManager->NowTime(), timeCoolDown.hours * 60 + timeCoolDown.minutes);
}

// The done event comes before the reset because subscribers may read MinutesLeft: a 90-minute card
// broken off after 60 still reports 30 here, and 0 once reset.
void LocationAction::ActionCallBack(FourStatuses fs) {
    if (OnActionDoneEvent.HasSubscribers()) OnActionDoneEvent.Invoke(fs);
    ResetAction();
    if (fs.Income() > Money()) {
        Feedback::Play("Earn_Money");
        Feedback::Post(IconType::money,
                       "近期收支：您收入了<color=#" + ColorDigits(priceUI) + ">" + GetPriceStr(fs.Money) + "</color>！");
    }
}

// A 90-minute card with 60 minutes left is filled to two thirds. At zero the reset fills it again
// at once, so a finished card looks ready and not empty.
void LocationAction::CheckTimeLeft(ClockTime diffTime) {
    minutesLeft -= diffTime.TransToMinutes();
    const int total = timeCost.TransToMinutes();
    if (backImage) {
        backImage->SetFillAmount(total > 0 ? static_cast<float>(minutesLeft) / static_cast<float>(total) : 0.0f);
    }
    if (minutesLeft <= 0) ResetAction();
}

// The card's offsets go in first, so ShutOut receives values that already contain them.
void LocationAction::OnTemperature(float& basic, float& max) {
    basic += plusBasicHotness;
    max += plusMaxHotness;
    if (weatherShutOut) weatherShutOut->ShutOut(basic, max);
}

void LocationAction::RefuseClosed() const {
    if (auto* limit = node ? node->GetComponent<OpeningHours>() : nullptr) {
        limit->OnButtonClick();
    } else {
        Refuse("这里还没开放。", 2.0f);
    }
}

// May run twice for one run, from CheckTimeLeft at zero and again from ActionCallBack, so each
// step must stay harmless when repeated.
void LocationAction::ResetAction() {
    // Whatever ended the run (its span used up, an aborted pass), nothing of it is left.
    minutesLeft = 0;
    if (backImage) backImage->SetFillAmount(1.0f);
    if (backbutton) backbutton->interactable = true;
    if (statusManager) {
        statusManager->TemperatureBasicMaxEvent.Remove(this, &LocationAction::OnTemperature);
        statusManager->TimeChangeEvent.Remove(this, &LocationAction::CheckTimeLeft);
    }
}

// Only sets the flag; the card appears at the next ShowThis. Switching off, by contrast, hides the
// node immediately.
void LocationAction::SetActionActive() { IsActive = true; }

void LocationAction::SetActionDisactive() {
    IsActive = false;
    if (node) node->SetActive(false);
    SetProperty();
}

void LocationAction::ShowThis() {
    if (!IsActive) return;
    if (node) node->SetActive(true);
    SetProperty();
}

void LocationAction::SetProperty() {
    if (priceUI) priceUI->text = GetPriceStr();
    SetHotValue(hotUI);
    Setvalue(energyUI, fourStatuses.Energy, 10.0f);
    Setvalue(waterUI, fourStatuses.Water, 10.0f);
    if (nameUI) nameUI->text = ActionName;
    if (detailUI) detailUI->text = detail;
    if (timeUI) timeUI->text = TimeToString();
}

std::string LocationAction::TimeToString() const {
    const int h = timeCost.hours;
    const int m = timeCost.minutes;
    std::string out;
    if (h > 0) {
        out += std::to_string(h) + "时";
        if (m > 0) out += " ";
    }
    if (m > 0) out += std::to_string(m) + "分";
    return out;
}

std::string LocationAction::GetPriceStr(float money) {
    return std::isfinite(money) ? Money::FromYuan(money).YuanText() : Money().YuanText();
}

// A cost of 9 fen reads as free and one of 10 fen shows its price. Only the text is affected:
// confirming still checks and charges the small amount.
std::string LocationAction::GetPriceStr() const {
    const Money income = fourStatuses.Income();
    // Less than a jiao is nothing a player counts.
    if (income.Abs() < Money::FromFen(10)) return "免费";
    return (income > Money() ? "+ " : "") + income.YuanText();
}

void LocationAction::Setvalue(engine::Label* ui, float value, float scale) const {
    if (!ui) return;
    const bool gain = value > 0.0f && scale > 0.0f && std::isfinite(value);
    ui->color = gain ? pluscolor : minuscolor;
    ui->text = EffectMarks::FromValue(value, scale);
}

// Eight hours with a Hotness of -16 and no offsets give -16 / 8 = -2. Thirty minutes with a
// Hotness of 1 and offsets of 2 give 1 + 2 * 0.5 = 2. A zero duration takes the short form, so
// nothing is divided by zero hours.
void LocationAction::SetHotValue(engine::Label* ui) const {
    if (!ui) return;
    const int m = timeCost.TransToMinutes();
    const float H = timeCost.TransToFloatHours();
    const float offsets = plusBasicHotness + plusMaxHotness;
    // Long actions are marked per hour, so a night's sleep is not a wall of signs; short
    // ones by what they do in total.
    float v = m >= 60 ? fourStatuses.Hotness / H + offsets : fourStatuses.Hotness + offsets * H;
    // Clamping would let NaN through, and casting that to int is undefined.
    if (!std::isfinite(v)) v = 0.0f;
    // Clamped to the marks' own limit before the cast, so a wild value stays an int.
    const float limit = 4.0f * static_cast<float>(EffectMarks::kMaxMarks);
    // Rounding up favours warmth: 0.2 becomes one plus mark, while -0.5 becomes 0 and -1.5 becomes
    // -1.
    const int n = static_cast<int>(std::ceil(std::clamp(v, -limit, limit)));
    ui->color = n >= 1 ? pluscolor : minuscolor;
    ui->text = EffectMarks::FromCount(n);
}

void LocationAction::SetBackColor(engine::Color backColor) {
    if (backImage) backImage->color = backColor;
}

// A channel of 0.5 gives 127.5, cut to 127 and written 7F. Clamping to 0..1 keeps each channel at
// two digits, so the text is always eight long.
std::string LocationAction::ColorDigits(const engine::Color& color) {
    const auto channel = [](float v) {
        if (!(v > 0.0f)) return 0;  // NaN too
        return static_cast<int>(std::min(v, 1.0f) * 255.0f);
    };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", channel(color.r), channel(color.g),
                  channel(color.b), channel(color.a));
    return buffer;
}

std::string LocationAction::ColorDigits(const engine::Label* label) {
    return ColorDigits(label ? label->color : engine::Color::White());
}

}  // namespace game
