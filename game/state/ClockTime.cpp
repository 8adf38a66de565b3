/*
 * Turns a clock value into one count of minutes, works on that count and splits it back into days,
 * hours and minutes. Sums, differences and orderings all go through the same total, so parts that
 * are out of range still count at full weight. The setters instead carry in place, from minutes to
 * hours to days. The JSON pair moves the three raw members without normalising them.
 */
#include "game/state/ClockTime.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace game {

namespace {

// Two's-complement wrap-around, the way the clock's 32-bit sums behave on overflow.
int Add(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int Sub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
int Mul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Works for parts outside their usual ranges: 0 d 25 h 10 min and 1 d 1 h 10 min both give 1510.
int Total(const ClockTime& c) {
    return Add(Mul(Add(Mul(c.Days(), 24), c.Hours()), 60), c.Minutes());
}

}  // namespace

void ClockTime::Clear() {
    _days = 0;
    _hours = 0;
    _minutes = 0;
}

void ClockTime::SetHours(int value) {
    _days = Add(_days, value / 24);
    _hours = value % 24;
}

// The hour sum is kept whole until its days are carried. From 1 d 23 h, a value of 90 leaves 30
// minutes, makes 24 hours, and ends at 2 d 0 h 30 min.
void ClockTime::SetMinutes(int value) {
    _minutes = value % 60;
    const int hours = Add(_hours, value / 60);
    _hours = hours % 24;
    _days = Add(_days, hours / 24);
}

int ClockTime::TransToMinutes() const { return Total(*this); }

float ClockTime::TransToFloatMinutes() const { return static_cast<float>(Total(*this)); }

float ClockTime::TransToFloatHours() const {
    return static_cast<float>(_minutes) / 60.0f + static_cast<float>(Add(_hours, Mul(_days, 24)));
}

float ClockTime::OneDayToFloatHours() const {
    return static_cast<float>(_minutes) / 60.0f + static_cast<float>(_hours);
}

int ClockTime::OneDayToMinutes() const { return Add(Mul(_hours, 60), _minutes); }

int ClockTime::TimeWithoutDayToMinutes() const { return OneDayToMinutes(); }

std::string ClockTime::TimeOfDayText(int hours, int minutes) {
    char buffer[48];
    // A minute of zero or below takes the on-the-hour form.
    if (minutes < 1) {
        std::snprintf(buffer, sizeof buffer, "%d点整", hours);
    } else {
        std::snprintf(buffer, sizeof buffer, "%d点%d分", hours, minutes);
    }
    return buffer;
}

std::string ClockTime::OneDayTransToString() const { return TimeOfDayText(_hours, _minutes); }

// 1530 gives 1 day, 25 % 24 = 1 hour and 30 minutes.
ClockTime ClockTime::FromMinutes(int minutes) {
    return ClockTime(minutes / 1440, (minutes / 60) % 24, minutes % 60);
}

ClockTime operator+(const ClockTime& a, const ClockTime& b) {
    return ClockTime::FromMinutes(Add(Total(a), Total(b)));
}

ClockTime operator-(const ClockTime& a, const ClockTime& b) {
    return ClockTime::FromMinutes(Sub(Total(a), Total(b)));
}

// Equal totals satisfy both >= and <=, even when the parts differ, as with 24 h and 1 d.
bool operator>(const ClockTime& a, const ClockTime& b) { return Total(a) > Total(b); }
bool operator<(const ClockTime& a, const ClockTime& b) { return Total(a) < Total(b); }
bool operator>=(const ClockTime& a, const ClockTime& b) { return Total(a) >= Total(b); }
bool operator<=(const ClockTime& a, const ClockTime& b) { return Total(a) <= Total(b); }

void to_json(nlohmann::json& j, const ClockTime& c) {
    j = nlohmann::json{{"_days", c.Days()}, {"_hours", c.Hours()}, {"_minutes", c.Minutes()}};
}

void from_json(const nlohmann::json& j, ClockTime& c) {
    engine::JsonReader r(j);
    r.Read("_days", c._days);
    r.Read("_hours", c._hours);
    r.Read("_minutes", c._minutes);
}

}  // namespace game
