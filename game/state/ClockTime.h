// game/state/ClockTime.h — a game time or a duration in days, hours and minutes.
//
// The game clock counts whole minutes from day 0, 05:00. A value made with the
// three-argument constructor keeps what it was given; every arithmetic result is
// normalised with truncating division, so a negative span comes out with non-positive
// parts (-90 minutes is 0 d -1 h -30 min) and callers test "has this run out" with
// TransToMinutes() <= 0. There is deliberately no operator==: compare totals.
//
// Arithmetic wraps on 32-bit overflow instead of being undefined, because the members
// can come straight out of a stored record.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class ClockTime {
public:
    constexpr ClockTime() = default;
    constexpr ClockTime(int days, int hours, int minutes)
        : _days(days), _hours(hours), _minutes(minutes) {}

    void Clear();

    int Days() const { return _days; }
    int Hours() const { return _hours; }
    int Minutes() const { return _minutes; }
    void SetDays(int value) { _days = value; }
    // Replaces the hour by value mod 24 and carries value / 24 into the days, so
    // t.SetHours(t.Hours() + h) adds h hours.
    void SetHours(int value);
    // Replaces the minute by value mod 60 and carries value / 60 onto the hours (and on
    // into the days), so t.SetMinutes(t.Minutes() + m) adds m minutes with full carry.
    void SetMinutes(int value);

    int TransToMinutes() const;
    float TransToFloatMinutes() const;
    float TransToFloatHours() const;
    float OneDayToFloatHours() const;
    int OneDayToMinutes() const;
    int TimeWithoutDayToMinutes() const;
    // "14点30分", "5点整".
    std::string OneDayTransToString() const;
    // A time of day as the game writes it: 5点整, 14点30分, 9点5分.
    static std::string TimeOfDayText(int hours, int minutes);

    // A whole number of minutes split into days, hours and minutes.
    static ClockTime FromMinutes(int minutes);

    friend ClockTime operator+(const ClockTime& a, const ClockTime& b);
    friend ClockTime operator-(const ClockTime& a, const ClockTime& b);
    friend bool operator>(const ClockTime& a, const ClockTime& b);
    friend bool operator<(const ClockTime& a, const ClockTime& b);
    friend bool operator>=(const ClockTime& a, const ClockTime& b);
    friend bool operator<=(const ClockTime& a, const ClockTime& b);

    // The stored members, public so that record readers can fill them in place. Code
    // that does arithmetic goes through the accessors above.
    int _days = 0;
    int _hours = 0;
    int _minutes = 0;
};

// {"_days", "_hours", "_minutes"}. Reading keeps the current value of every member that
// is missing, not an integer or outside 32 bits, and never throws.
void to_json(nlohmann::json& j, const ClockTime& c);
void from_json(const nlohmann::json& j, ClockTime& c);

}  // namespace game
