// game/views/DayNightIcon.h — the day/night icon in the phone header. It follows the
// status manager's clock events and shows day strictly between minTime and maxTime.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/state/ClockTime.h"
#include "game/state/StatusesSet.h"
#include "game/state/TimeSchedule.h"

namespace engine {
class Image;
}

namespace game {

class StatusManager;

class DayNightIcon final : public engine::Component {
public:
    // Scene data: the day lies strictly between minTime and maxTime.
    TimeSchedule minTime{6, 0};
    TimeSchedule maxTime{19, 0};
    bool IsDay = true;
    std::string daySprite;  // atlas cell names
    std::string nightSprite;
    engine::Image* icon = nullptr;
    StatusManager* sm = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void FirstCheckTime(ClockTime nowTime);
    void OnCheckTime(ClockTime nowTime);
    void OnStatusesSet(const StatusesSet& set);
    bool IsDayTime(const ClockTime& nowTime) const;
};

}  // namespace game
