/*
 * Keeps an hour and a minute with no day, serving both as a time of day and as a length of time.
 * Changes wrap at 24 hours and drop whole days, while comparisons look only at the hour and minute
 * of a ClockTime.
 */
#include "game/state/TimeSchedule.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace game {

namespace {

int Add(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int Mul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

void TimeSchedule::ResetMinutes(int value) {
    hours = (value / 60) % 24;
    minutes = value % 60;
}

// 23:30 plus 45 gives a sum of 75, so the hour becomes 24 % 24 = 0 and the minute 15.
void TimeSchedule::AddMinutes(int value) {
    const int sum = Add(minutes, value);
    hours = Add(hours, sum / 60) % 24;
    minutes = sum % 60;
}

int TimeSchedule::TransToMinutes() const { return Add(Mul(hours, 60), minutes); }

float TimeSchedule::TransToFloatHours() const {
    return static_cast<float>(minutes) / 60.0f + static_cast<float>(hours);
}

// Compares part by part, not by totals, so both sides need minutes within the hour for a true
// ordering. Equal times are not before.
bool TimeSchedule::IsBefore(const ClockTime& ct) const {
    return hours < ct.Hours() || (hours == ct.Hours() && minutes < ct.Minutes());
}

bool TimeSchedule::IsAfterOrEqual(const ClockTime& ct) const { return !IsBefore(ct); }

std::string TimeSchedule::TransToString() const { return ClockTime::TimeOfDayText(hours, minutes); }

// Parts that are not positive are left out: 1 h 30 min reads "1小时 30分钟", and zero gives an empty
// string.
std::string TimeSchedule::ToCostTimeString() const {
    std::string text;
    char buffer[32];
    if (hours > 0) {
        std::snprintf(buffer, sizeof buffer, "%d小时", hours);
        text += buffer;
        if (minutes > 0) text += ' ';
    }
    if (minutes > 0) {
        std::snprintf(buffer, sizeof buffer, "%d分钟", minutes);
        text += buffer;
    }
    return text;
}

void to_json(nlohmann::json& j, const TimeSchedule& t) {
    j = nlohmann::json{{"hours", t.hours}, {"minutes", t.minutes}};
}

void from_json(const nlohmann::json& j, TimeSchedule& t) {
    engine::JsonReader r(j);
    r.Read("hours", t.hours);
    r.Read("minutes", t.minutes);
}

}  // namespace game
