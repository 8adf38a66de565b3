// game/world/WeatherSystem.h — the weather of every day of the month, and the weather page.
//
// A new game draws the weather of 35 days at once, so the forecast never changes its
// mind: three random rainy days with overcast days around them, the first two days set
// (overcast, then rain, to cool the player's first night), five cloudy days, and sunshine
// for the rest. Each day's weather shifts the day's temperature curve. When a new day
// begins the feed gets its forecast and the open-air places close if it rains. The
// weather page, filled each time it opens, shows the temperature now, a word for it, the
// next four hours, the next four six-hour steps and the next four days.
//
// The component sits on the weather page's opening button next to its SwitchUI.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/ClockTime.h"
#include "game/state/WeatherMonth.h"
#include "game/state/Required.h"
#include "game/state/WeatherType.h"

namespace engine {
class Image;
class Label;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class OpeningHours;
class StatusManager;
class SwitchUI;

// An atlas picture and its own size in canvas pixels (icons are shown at that size).
struct WeatherSprite {
    std::string name;
    engine::Vector2 size{136.0f, 136.0f};
};

class WeatherSystem final : public engine::Component {
public:
    static constexpr int kDays = 35;
    static constexpr int kCellCount = 12;

    // Scene data, set by the scene builder.
    engine::Color pluscolor = engine::Color::Hex(0xC2410C);   // text at the hot end
    engine::Color minuscolor = engine::Color::Hex(0x1D6FD1);  // text at the cool end
    engine::Label* value = nullptr;  // "31°"
    engine::Label* type = nullptr;   // the word for it
    engine::Image* bigicon = nullptr;
    engine::Image* backGroundImage = nullptr;
    // Parent of the forecast cells; each has children "time", "degree" and "littleIcon".
    engine::Node* GridContainer = nullptr;
    StatusManager* statusManager = nullptr;
    std::vector<float> values;       // temperature thresholds, highest first
    std::vector<std::string> strs;   // one word more than thresholds
    std::vector<WeatherSprite> backGroundSprites;  // sunny or cloudy, overcast, rain
    std::vector<WeatherSprite> bigIConSprites;     // sunny, cloudy and anything else; overcast; rain
    std::vector<WeatherSprite> smallIConSprites;   // sunny, cloudy, overcast, rain
    // The places that close on a rainy day.
    std::vector<OpeningHours*> RainCloseList;

    // The month's weather, the game state's section (set by the builder or a test
    // fixture); required.
    WeatherMonth* month = nullptr;
    WeatherMonth& Month() { return Required(month); }
    const WeatherMonth& Month() const { return Required(month); }

    // The page's parts: today's value and word, its big icon and sky, and the forecast.
    void Show(engine::Label* today, engine::Label* word, engine::Image* icon, engine::Image* sky,
              engine::Node* forecast);
    // The clock it follows and the game state's section the month lives in.
    void Bind(StatusManager* status, WeatherMonth* weather);

    void Start() override;
    void OnDestroy() override;

    // ---- the month's weather ----
    void SetWeatherTypeList();
    void SetThisDayAsOverCast(int index);
    // The weather of a day; undefined for a day outside the list.
    WeatherType WeatherOfDay(int day) const;
    // A loaded game's weather: exactly kDays known weathers, else refused (false) and the
    // current list is kept. No forecast is posted for the day it resumes on.
    bool Restore(int savedDay, const std::vector<WeatherType>& savedList);
    int LastDays() const { return Month().lastDays; }

    // ---- temperature ----
    // TemperatureBasicMaxEvent: today's offsets.
    void OnTemperatureBasicMax(float& basic, float& max);
    void OnTemperatureBasicMax(float& basic, float& max, int days) const;
    // Takes today's offsets away again: the air of a cooled room, which holds its own
    // temperature whatever the sky does. Used by an air-conditioned place or card.
    void ShutOut(float& basic, float& max) const;
    // Today: everything the status manager knows (place, action); another day: that
    // day's weather alone.
    float GetTemperatureByTime(const ClockTime& ct) const;
    std::string GetWeatherType(float nowhot) const;

    // ---- day change ----
    // CheckNowTimeEvent.
    void OnCheckTomorrowTime(ClockTime nowTime);

    // ---- the page ----
    void ChangeBackGroundByWeather(WeatherType weather);
    // Null only when the scene gave no icons at all.
    const WeatherSprite* GetBigIconByWeather(WeatherType weather) const;
    const WeatherSprite* GetSmallIconByWeather(WeatherType weather) const;
    void OnWeatherUIShow(float appearTime);
    void OnWeatherUIUnShow(float appearTime);
    void SetAudioManagerSFXLoop(WeatherType weather, float appearTime);
    void SetWeatherByHour(int index);
    void SetWeatherBySixHour(int index);
    void SetWeatherByDays(int index);

private:
    int DrawUndefinedDay();
    void ApplyDay(int day);
    void SetRainClosures(bool closed);
    // Fills a cell for the clock time `at`; sizeIcon gives the icon its sprite's size.
    void FillCell(int index, const std::string& timeText, const ClockTime& at, bool sizeIcon);

    SwitchUI* sUI = nullptr;
    std::vector<engine::Label*> timeList;
    std::vector<engine::Label*> degreeList;
    std::vector<engine::Image*> littleIconList;
    std::vector<engine::RectTransform*> littleIconRectList;
    engine::RectTransform* BigIconRect = nullptr;
    bool restored_ = false;
    bool setUp_ = false;
};

}  // namespace game
