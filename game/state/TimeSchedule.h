// game/state/TimeSchedule.h — a time of day, or a length of time, in hours and minutes.
//
// Opening hours, the day/night boundaries and the rent check use it as a time of day;
// actions, cooldowns, quests and forced sleep use it as a length. It has no day part, so
// comparing it with a ClockTime looks only at the clock's hour and minute.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/state/ClockTime.h"

namespace game {

class TimeSchedule {
public:
    int hours = 0;
    int minutes = 0;

    constexpr TimeSchedule() = default;
    constexpr TimeSchedule(int hours_, int minutes_) : hours(hours_), minutes(minutes_) {}

    // Becomes the time of day value minutes after midnight (whole days are dropped).
    void ResetMinutes(int value);
    // Moves forward by value minutes, wrapping past midnight (whole days are dropped).
    void AddMinutes(int value);

    int TransToMinutes() const;
    float TransToFloatHours() const;

    // Earlier in the day than ct's hour and minute; ct's day is ignored.
    bool IsBefore(const ClockTime& ct) const;
    bool IsAfterOrEqual(const ClockTime& ct) const;

    // As a time of day: "14点30分", "5点整".
    std::string TransToString() const;
    // As a length: "2小时 30分钟", "2小时", "45分钟", or empty for zero.
    std::string ToCostTimeString() const;
};

// {"hours", "minutes"}. Reading keeps the current value of a missing or mistyped member.
void to_json(nlohmann::json& j, const TimeSchedule& t);
void from_json(const nlohmann::json& j, TimeSchedule& t);

}  // namespace game
