/*
 * Keeps one action card open or shut by its opening hours and by rain, and refuses clicks while it
 * is shut. Awake looks up the card and hooks the button; Start then runs the first check, which
 * sets the card's state and colour and subscribes OnShow to the clock. From then on each clock
 * event recomputes IsOpen, which the click handler reads.
 */
#include "game/world/LocationTimeLimitAndRain.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/StatueManager.h"
#include "game/world/LocationAction.h"
#include "game/phone/Feedback.h"

namespace game {

void LocationTimeLimitAndRain::Awake() {
    laction = GetComponent<LocationAction>();
    if (button) button->onClick.Add(this, &LocationTimeLimitAndRain::OnButtonClick);
}

void LocationTimeLimitAndRain::Start() { FirstCheck(); }

void LocationTimeLimitAndRain::OnDestroy() {
    if (button) button->onClick.Remove(this, &LocationTimeLimitAndRain::OnButtonClick);
    if (laction && laction->statueManager) {
        laction->statueManager->CheckNowTimeEvent.Remove(this, &LocationTimeLimitAndRain::OnShow);
    }
}

bool LocationTimeLimitAndRain::IsOpenAt(const ClockTime& nowTime) const {
    if (IsCloseByRain) return false;
    const int now = nowTime.OneDayToMinutes();
    const int open = OpenTime.TransToMinutes();
    const int close = CloseTime.TransToMinutes();
    // With IsOverDay set, the test looks for the shut gap instead: opening at minute 1080 and
    // closing at 120, minute 600 lies in the gap and is shut, while minute 60 is open.
    if (!IsOverDay) return open < now && now < close;
    return !(close < now && now < open);
}

void LocationTimeLimitAndRain::FirstCheck() {
    if (!laction || !laction->statueManager) return;
    laction->IsOpen = IsOpenAt(laction->statueManager->NowTime());
    laction->SetBackColor(laction->IsOpen ? kOpenColor : kClosedColor);
    laction->statueManager->CheckNowTimeEvent.Add(this, &LocationTimeLimitAndRain::OnShow);
}

void LocationTimeLimitAndRain::OnShow(ClockTime nowTime) {
    if (!laction) return;
    const bool wasOpen = laction->IsOpen;
    laction->IsOpen = IsOpenAt(nowTime);
    // The card is repainted when the state flips; its first colour came from FirstCheck.
    if (!wasOpen && laction->IsOpen) laction->SetBackColor(kOpenColor);
    if (wasOpen && !laction->IsOpen) laction->SetBackColor(kClosedColor);
}

void LocationTimeLimitAndRain::OnButtonClick() {
    if (!laction || laction->IsOpen) return;
    if (IsCloseByRain) {
        Feedback::Refuse(IconType::map, "今日有大雨，此处暂时关闭。");
    } else {
        Feedback::Refuse(IconType::map, refuseMessage + "开放时间:<color=#" + LocationAction::ColorDigits(laction->timeUI) +
                                            ">" + OpenTime.TransToString() + "</color>。");
    }
}

}  // namespace game
