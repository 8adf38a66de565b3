#include "game/core/ChangeByTime.h"

#include "engine/ui/Image.h"
#include "game/core/StatueManager.h"

namespace game {

void ChangeByTime::Awake() {
    if (!sm) return;
    FirstCheckTIme(sm->NowTime());
    sm->CheckNowTimeEvent.Add(this, &ChangeByTime::OnCheckTime);
}

void ChangeByTime::OnDestroy() {
    if (sm) sm->CheckNowTimeEvent.Remove(this, &ChangeByTime::OnCheckTime);
}

bool ChangeByTime::IsDayTime(const ClockTime& nowTime) const {
    const int now = nowTime.OneDayToMinutes();
    return minTime.TransToMinutes() < now && now < maxTime.TransToMinutes();
}

void ChangeByTime::FirstCheckTIme(ClockTime nowTime) {
    // The flag follows the picture from the start; otherwise a scene that begins with
    // IsDay at odds with the clock would keep the wrong icon until the next transition.
    IsDay = IsDayTime(nowTime);
    if (icon) icon->sprite = IsDay ? daySprite : nightSprite;
}

void ChangeByTime::OnCheckTime(ClockTime nowTime) {
    if (IsDayTime(nowTime)) {
        if (!IsDay) {
            IsDay = true;
            if (icon) icon->sprite = daySprite;
        }
    } else if (IsDay) {
        IsDay = false;
        if (icon) icon->sprite = nightSprite;
    }
}

}  // namespace game
