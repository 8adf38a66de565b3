#include "game/views/DayNightIcon.h"

#include "engine/ui/Image.h"
#include "game/core/StatusManager.h"

namespace game {

void DayNightIcon::Awake() {
    if (!sm) return;
    FirstCheckTime(sm->NowTime());
    sm->CheckNowTimeEvent.Add(this, &DayNightIcon::OnCheckTime);
    sm->StatusesSetEvent.Add(this, &DayNightIcon::OnStatusesSet);
}

void DayNightIcon::OnDestroy() {
    if (!sm) return;
    sm->CheckNowTimeEvent.Remove(this, &DayNightIcon::OnCheckTime);
    sm->StatusesSetEvent.Remove(this, &DayNightIcon::OnStatusesSet);
}

// A time set outright (a loaded game after the icon woke) may jump across dawn or dusk
// either way: the icon is worked out afresh rather than from its last transition.
void DayNightIcon::OnStatusesSet(const StatusesSet& set) { FirstCheckTime(set.now); }

bool DayNightIcon::IsDayTime(const ClockTime& nowTime) const {
    const int now = nowTime.OneDayToMinutes();
    return minTime.TransToMinutes() < now && now < maxTime.TransToMinutes();
}

void DayNightIcon::FirstCheckTime(ClockTime nowTime) {
    // The flag follows the picture from the start; otherwise a scene that begins with
    // IsDay at odds with the clock would keep the wrong icon until the next transition.
    IsDay = IsDayTime(nowTime);
    if (icon) icon->sprite = IsDay ? daySprite : nightSprite;
}

void DayNightIcon::OnCheckTime(ClockTime nowTime) {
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
