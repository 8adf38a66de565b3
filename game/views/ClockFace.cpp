#include "game/views/ClockFace.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The n-th character of a UTF-8 text (empty when the text is shorter).
std::string Utf8CharAt(const std::string& text, int n) {
    std::size_t i = 0;
    for (int index = 0; i < text.size(); ++index) {
        const char32_t c = engine::Utf8::Next(text, i);
        if (index == n) {
            std::string out;
            engine::Utf8::Append(out, c);
            return out;
        }
    }
    return {};
}

float HoursOfDay(int hours, int minutes) {
    return static_cast<float>(hours) + static_cast<float>(minutes) / 60.0f;
}

}  // namespace

std::string ClockFace::ClockString(const ClockTime& nowTime) const {
    std::string text;
    WriteClockString(nowTime, text);
    return text;
}

void ClockFace::WriteClockString(const ClockTime& nowTime, std::string& out) const {
    // Days come from the save record, so keep the calendar arithmetic out of int overflow.
    const std::int64_t d = nowTime.Days();
    const int hours = nowTime.Hours();
    const int tens = nowTime.Minutes() / 10 * 10;

    // The game starts on 23 June, a Sunday, and counts 30-day months: day 7 is 30 June,
    // day 8 is 1 July.
    const std::int64_t fromFirst = d + 22;
    const std::int64_t month = (fromFirst >= 0 ? fromFirst / 30 : (fromFirst - 29) / 30) + 6;
    const std::int64_t dayOfMonth = ((fromFirst % 30) + 30) % 30 + 1;
    const int weekdayIndex = static_cast<int>(((d % 7) + 7) % 7);

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d %lld月%lld日 周", hours, tens,
                  static_cast<long long>(month), static_cast<long long>(dayOfMonth));
    // Written over the old text, whose room it reuses.
    out.assign(buffer);
    out += Utf8CharAt(weekday, weekdayIndex);
}

float ClockFace::HourHandAngle(int hours, int minutes) {
    return -HoursOfDay(hours, minutes) / 12.0f * 360.0f;
}

float ClockFace::MinuteHandAngle(int minutes) {
    return -(static_cast<float>(minutes) / 60.0f) * 360.0f;
}

float ClockFace::PlateAngle(int hours, int minutes) {
    return (HoursOfDay(hours, minutes) - 9.0f) / 24.0f * 360.0f;
}

float ClockFace::Brightness(int hours, int minutes) {
    // Phase 0 at 02:00, the coolest hour, so the sky peaks at 14:00 like the heat does.
    float t = std::fmod(HoursOfDay(hours, minutes) - 2.0f, 24.0f);
    if (t < 0.0f) t += 24.0f;
    return 0.75f * std::sin(kPi * t / 24.0f) + 0.25f;
}

void ClockFace::ChangeTime(ClockTime nowTime) {
    const int hours = nowTime.Hours();
    const int minutes = nowTime.Minutes();
    // The text shows the hour and the ten minutes: it is written again (and its string
    // built) only when one of them or the day changes, not on every game minute.
    const ClockKey key{nowTime.Days(), hours, minutes / 10, ClockText};
    if (ClockText && !(key == shownClock_)) WriteClockString(nowTime, ClockText->text);
    shownClock_ = key;
    if (hourPointer) hourPointer->localRotation = HourHandAngle(hours, minutes);
    if (minutePointer) minutePointer->localRotation = MinuteHandAngle(minutes);
    if (timePlate) timePlate->localRotation = PlateAngle(hours, minutes);
    if (BackImage) {
        const float b = Brightness(hours, minutes);
        BackImage->color = engine::Color(b, b, b, 1.0f);
        if (mainCamera) mainCamera->clearColor = BackImage->color;
    }
}

}  // namespace game
