// game/views/ClockFace.h — the clock face in the phone header: the time and date text, the two
// hands, the 24-hour plate, and a background that brightens toward 14:00 and darkens
// toward 02:00 (the camera's clear colour follows it so the margins match).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/state/ClockTime.h"

namespace engine {
class Camera;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class ClockFace final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    engine::Label* ClockText = nullptr;
    engine::RectTransform* timePlate = nullptr;
    engine::RectTransform* hourPointer = nullptr;
    engine::RectTransform* minutePointer = nullptr;
    // One character per weekday, starting with Sunday.
    std::string weekday = "日一二三四五六";
    engine::Image* BackImage = nullptr;
    engine::Camera* mainCamera = nullptr;

    void ChangeTime(ClockTime nowTime);

    // "05:00 6月23日 周日" for day 0, 5:07.
    std::string ClockString(const ClockTime& nowTime) const;
    // Degrees, counter-clockwise positive.
    static float HourHandAngle(int hours, int minutes);
    static float MinuteHandAngle(int minutes);
    static float PlateAngle(int hours, int minutes);
    // Grey level of the background, 0.25 at 02:00 up to 1 at 14:00.
    static float Brightness(int hours, int minutes);

private:
    void WriteClockString(const ClockTime& nowTime, std::string& out) const;

    // What the clock text last showed.
    struct ClockKey {
        long long days = -1;
        int hours = -1;
        int tens = -1;
        const engine::Label* label = nullptr;
        bool operator==(const ClockKey&) const = default;
    };
    ClockKey shownClock_;
};

}  // namespace game
