/*
 * Turns a place's hours and the clock into the open flag and colour of the action card on the same
 * node. Keep has to run before Awake, because Awake hooks the refusal to the button Keep stored.
 * Start then judges the current time and joins the clock event; from there each clock step
 * refreshes the flag, and a tap on the button reads that flag and words a refusal when it is down.
 */
#include "game/world/OpeningHours.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/world/ActionsContent.h"
#include "game/world/LocationAction.h"
#include "game/feedback/Feedback.h"

namespace game {

void OpeningHours::Keep(const PlaceHours& hours, engine::Button* card) {
    if (hours.hasHours) {
        OpenTime = hours.open;
        CloseTime = hours.close;
        IsOverDay = hours.overDay;
    } else {
        OpenTime = {0, 0};
        CloseTime = {0, 0};
        IsOverDay = true;
    }
    refuseMessage = hours.beforeOpen;
    refuseAfterClose = hours.afterClose;
    button = card;
}

void OpeningHours::Awake() {
    laction = GetComponent<LocationAction>();
    if (button) button->onClick.Add(this, &OpeningHours::OnButtonClick);
}

void OpeningHours::Start() { FirstCheck(); }

void OpeningHours::OnDestroy() {
    if (button) button->onClick.Remove(this, &OpeningHours::OnButtonClick);
    if (laction && laction->statusManager) {
        laction->statusManager->CheckNowTimeEvent.Remove(this, &OpeningHours::OnShow);
    }
}

// Rain overrides the hours. All comparisons are strict: for 8:00 to 20:00 the minutes 480 and 1200
// are shut, while for 22:00 to 6:00 across midnight 1320 and 360 are open and 361 to 1319 are
// shut.
bool OpeningHours::IsOpenAt(const ClockTime& nowTime) const {
    if (IsCloseByRain) return false;
    const int now = nowTime.OneDayToMinutes();
    const int open = OpenTime.TransToMinutes();
    const int close = CloseTime.TransToMinutes();
    if (!IsOverDay) return open < now && now < close;
    return !(close < now && now < open);
}

// For 8:00 to 20:00 the closed span is 480 - 1200, wrapped to 720. At 1:00 sinceClose is 300, and
// 600 is not above 720: shut for the day. At 3:00 it is 420, and 840 is above: not open yet. The
// exact middle, 2:00, still counts as shut.
bool OpeningHours::IsBeforeOpening(const ClockTime& nowTime) const {
    constexpr int kDay = 24 * 60;
    const int now = nowTime.OneDayToMinutes();
    const int open = OpenTime.TransToMinutes();
    const int close = CloseTime.TransToMinutes();
    // Minutes since closing and the length of the closed span, both round the clock.
    const int sinceClose = ((now - close) % kDay + kDay) % kDay;
    const int closedSpan = ((open - close) % kDay + kDay) % kDay;
    return 2 * sinceClose > closedSpan;
}

std::string OpeningHours::RefuseText(const ClockTime& nowTime) const {
    if (IsCloseByRain) return "今日有大雨，此处暂时关闭。";
    const std::string& side =
        IsBeforeOpening(nowTime) || refuseAfterClose.empty() ? refuseMessage : refuseAfterClose;
    return side + "开放时间：<color=#" + LocationAction::ColorDigits(laction ? laction->timeUI : nullptr) + ">" +
           OpenTime.TransToString() + "</color>。";
}

void OpeningHours::FirstCheck() {
    if (!laction || !laction->statusManager) return;
    laction->IsOpen = IsOpenAt(laction->statusManager->NowTime());
    laction->SetBackColor(laction->IsOpen ? kOpenColor : kClosedColor);
    laction->statusManager->CheckNowTimeEvent.Add(this, &OpeningHours::OnShow);
}

void OpeningHours::OnShow(ClockTime nowTime) {
    if (!laction) return;
    const bool wasOpen = laction->IsOpen;
    laction->IsOpen = IsOpenAt(nowTime);
    // The colour is touched only when the flag flips, so FirstCheck has to paint the starting one.
    if (!wasOpen && laction->IsOpen) laction->SetBackColor(kOpenColor);
    if (wasOpen && !laction->IsOpen) laction->SetBackColor(kClosedColor);
}

void OpeningHours::OnButtonClick() {
    if (!laction || laction->IsOpen) return;
    const ClockTime now = laction->statusManager ? laction->statusManager->NowTime() : ClockTime();
    Feedback::Refuse(IconType::map, RefuseText(now));
}

}  // namespace game
