/*
 * Keeps the side game's stone count in the shared progress section and mirrors it in two labels,
 * the sign-in tick and two offer buttons. Grants and spends pass through ChangeStone, which
 * refuses or caps them and hands the result to SetStoneNumber, where the count is written and
 * StoneChangeEvent raised. Top-ups take money from the status manager first and grant stones only
 * if that succeeds. The progress section must be set before Start or Restore, since both use it.
 */
#include "game/sidegame/StoneManager.h"

#include <limits>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/state/MoneyCause.h"
#include "game/core/StatusManager.h"
#include "game/feedback/Feedback.h"
#include "game/sidegame/SideGameContent.h"

namespace game {

void StoneManager::Bind(StatusManager* status, SideGameProgress* sideGame) {
    statusManager = status;
    progress = sideGame;
}

void StoneManager::Tune(const SideGameContent& content) {
    startStone = content.startStone;
    SignInReSetTime = content.SignInReSetTime;
    signInStone = content.signIn;
    monthCardSignInStone = content.monthCardSignIn;
    firstChargeOffer = content.firstCharge;
    monthCardOffer = content.monthCard;
    littleOffer = content.little;
    middleOffer = content.middle;
    bigOffer = content.big;
}

namespace {

// Times of day only: the day a notification falls on plays no part in the refresh.
int MinuteOfDay(const ClockTime& t) { return t.Hours() * 60 + t.Minutes(); }

}  // namespace

void StoneManager::Start() {
    // The grant is skipped once Restore has run; a Restore that comes after Start simply replaces
    // the granted count.
    if (!restored_) SetStoneNumber(startStone);
    // The refresh looks back to the clock as the scene starts (the status manager has
    // restored it by now). Looking back to midnight instead would hand a loaded game that
    // had already signed in today a second sign-in on every load.
    if (statusManager) LastCheckTime = statusManager->NowTime();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
    if (statusManager) statusManager->CheckNowTimeEvent.Add(this, &StoneManager::OnCheckSignTime);
    ShowFlags();
}

void StoneManager::OnDestroy() {
    // The handler is bound to this component, so it must leave the status manager's event before
    // the component goes.
    if (statusManager) statusManager->CheckNowTimeEvent.Remove(this, &StoneManager::OnCheckSignTime);
}

bool StoneManager::Restore(int stoneNumber, bool isSignToday, bool isMonthCard, bool isFirstCharge) {
    if (stoneNumber < 0) return false;
    restored_ = true;
    SetStoneNumber(stoneNumber);
    SideGameProgress& p = Progress();
    p.IsSignToday = isSignToday;
    p.IsMonthCard = isMonthCard;
    p.IsFirstCharge = isFirstCharge;
    // The flags were written directly, so the tick and the buttons have to be brought in line
    // here.
    ShowFlags();
    return true;
}

void StoneManager::SetStoneNumber(int value) {
    const int before = Progress().stones;
    if (value == before) return;
    const std::string text = std::to_string(value);
    if (stoneText1) stoneText1->text = text;
    if (stoneText2) stoneText2->text = text;
    // Stored before the event so that a listener asking for StoneNumber sees the new balance.
    // Going from 3200 to 3040 raises amount -160, balance 3040.
    Progress().stones = value;
    StoneChangeEvent.Invoke(StoneChange{value - before, value});
}

std::string StoneManager::GainText(int stone) {
    const std::string n = std::to_string(stone);
    // Both limits are exclusive: 2000 still gets the middle text and 200 the plain one.
    if (stone > 2000) return "主人，您已获得" + n + "颗宝石！！";
    if (stone > 200) return "主人，您已获得" + n + "颗宝石！";
    return "已获得" + n + "颗宝石。";
}

float StoneManager::GainStay(int stone) {
    // Uses the same limits as GainText, so wording and stay change together: a gain of 160 stays
    // 2.0, one of 250 stays 3.0.
    if (stone > 2000) return -1.0f;
    if (stone > 200) return 3.0f;
    return 2.0f;
}

bool StoneManager::ChangeStone(int stone) {
    // The sum is formed in 64 bits so that a huge grant cannot wrap the count negative.
    const long long next = static_cast<long long>(Progress().stones) + stone;
    // Zero takes this branch too, so it succeeds without a notice. With 100 stones, a spend of 160
    // gives -60 and is refused before anything is written.
    if (stone <= 0) {
        if (next < 0) return false;
        SetStoneNumber(static_cast<int>(next));
        return true;
    }
    SetStoneNumber(next > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(next));
    Feedback::Post(IconType::game, GainText(stone), GainStay(stone));
    return true;
}

bool StoneManager::AddStoneByMoney(int money, int stone) {
    // Widened before the multiplication so that it cannot overflow int. A price of 648 becomes
    // 64800 fen, negated because ChangeMoney takes a signed change.
    const Money cost = -Money::FromFen(static_cast<std::int64_t>(money) * 100);
    if (statusManager && statusManager->ChangeMoney(cost, MoneyCause::kSideGame)) {
        ChangeStone(stone);
        Feedback::Play("Spend_Money");
        return true;
    }
    Feedback::Refuse(IconType::game, "您的余额不足，本次充值失败。");
    return false;
}

void StoneManager::OnSignInClock() {
    if (Progress().IsSignToday) {
        Feedback::Refuse(IconType::game,
                         "今日已签到，每日<color=#90D4E2>" + SignInReSetTime.TransToString() + "</color>刷新！");
        return;
    }
    Feedback::Play("Ok");
    ChangeStone(Progress().IsMonthCard ? monthCardSignInStone : signInStone);
    // Blocks further sign-ins until OnCheckSignTime clears it.
    Progress().IsSignToday = true;
    ShowFlags();
}

void StoneManager::FirstChargeClick() {
    if (!AddStoneByMoney(firstChargeOffer.money, firstChargeOffer.stone)) return;
    // This flag means the offer is still open, the reverse of IsMonthCard, so buying clears it and
    // ShowFlags uses it without negation.
    Progress().IsFirstCharge = false;
    ShowFlags();
}

void StoneManager::MonthCardClick() {
    if (!AddStoneByMoney(monthCardOffer.money, monthCardOffer.stone)) return;
    Progress().IsMonthCard = true;
    ShowFlags();
}

void StoneManager::LittleCharge() { AddStoneByMoney(littleOffer.money, littleOffer.stone); }
void StoneManager::MiddleCharge() { AddStoneByMoney(middleOffer.money, middleOffer.stone); }
void StoneManager::BigCharge() { AddStoneByMoney(bigOffer.money, bigOffer.stone); }

void StoneManager::OnCheckSignTime(ClockTime nowTime) {
    const int reset = SignInReSetTime.hours * 60 + SignInReSetTime.minutes;
    // With a reset at 5:00 (minute 300), a step from 4:50 to 5:00 does not fire, because 300 is
    // not below 300; the next step, from 5:00 to 5:01, does.
    if (MinuteOfDay(LastCheckTime) <= reset && reset < MinuteOfDay(nowTime)) {
        Progress().IsSignToday = false;
        ShowFlags();
        Feedback::Play("NormalTip");
        Feedback::Post(IconType::game, "主人，今日的签到已刷新，快来游戏看看！", 2.0f);
    }
    LastCheckTime = nowTime;
}

void StoneManager::ShowFlags() {
    if (checkMate) checkMate->SetActive(Progress().IsSignToday);
    if (MonthCard) MonthCard->interactable = !Progress().IsMonthCard;
    if (FirstCharge) FirstCharge->interactable = Progress().IsFirstCharge;
}

}  // namespace game
