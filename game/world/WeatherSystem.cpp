/*
 * Keeps a month of weather, turns a day's weather into temperature offsets, a background and rain
 * closures, and fills the forecast page. Start draws the month unless Restore has supplied one,
 * applies the last handled day and subscribes to the status manager: its temperature event
 * collects today's offsets and its time event brings the day changes. Bind must come before Start,
 * which subscribes only when it has a status manager. Opening the page works out the texts, tint
 * and icons afresh from the current time, with the forecast cells all going through FillCell.
 */
#include "game/world/WeatherSystem.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StatusManager.h"
#include "game/feedback/AudioManager.h"
#include "game/ui/SwitchUI.h"
#include "game/world/OpeningHours.h"
#include "game/feedback/Feedback.h"

namespace game {

// Call it before Start, which takes the big icon's rect and the forecast cells from these widgets.
// Each of them may be null, as each use checks first.
void WeatherSystem::Show(engine::Label* today, engine::Label* word, engine::Image* icon, engine::Image* sky,
                         engine::Node* forecast) {
    value = today;
    type = word;
    bigicon = icon;
    backGroundImage = sky;
    GridContainer = forecast;
}

// The status manager must stay the same from Start to OnDestroy, since the handlers are removed
// from whichever one is bound at that moment.
void WeatherSystem::Bind(StatusManager* status, WeatherMonth* weather) {
    statusManager = status;
    month = weather;
}

namespace {

using TemperatureMethod = void (WeatherSystem::*)(float&, float&);
// OnTemperatureBasicMax is overloaded; the typed pointer picks the version with two arguments, and
// Add and Remove share it so that they name the same handler.
constexpr TemperatureMethod kTodayOffsets = &WeatherSystem::OnTemperatureBasicMax;

// Day 0 is a Sunday.
constexpr const char* kWeekdays[7] = {"日", "一", "二", "三", "四", "五", "六"};

// Rounds to whole degrees: 31.6 is shown as 32°.
std::string Degrees(float t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f°", static_cast<double>(t));
    return buffer;
}

std::string HoursAhead(int k) { return std::to_string(k) + "时"; }

// False for undefined and for a number outside the enum, either of which a saved list could hold.
bool IsKnownWeather(WeatherType w) {
    return w == WeatherType::sunny || w == WeatherType::cloudy || w == WeatherType::overcast ||
           w == WeatherType::rain;
}

// The day and time k hours after now, minutes unchanged.
ClockTime HoursLater(const ClockTime& now, int k) {
    // Hours past midnight carry into the day: day 3 at 22:15 plus 6 hours gives 28, so day 4 at
    // 04:15.
    return ClockTime(now.Days() + (now.Hours() + k) / 24, (now.Hours() + k) % 24, now.Minutes());
}

}  // namespace

void WeatherSystem::Start() {
    if (bigicon) BigIconRect = &bigicon->node->rect;
    sUI = GetComponent<SwitchUI>();
    if (sUI) {
        sUI->UIShowEvent.Add(this, &WeatherSystem::OnWeatherUIShow);
        sUI->UIUnShowEvent.Add(this, &WeatherSystem::OnWeatherUIUnShow);
    }

    timeList.clear();
    degreeList.clear();
    littleIconList.clear();
    littleIconRectList.clear();
    if (GridContainer) {
        for (const auto& cell : GridContainer->children()) {
            engine::Node* const t = cell->FindChild("time");
            engine::Node* const d = cell->FindChild("degree");
            engine::Node* const i = cell->FindChild("littleIcon");
            // A missing child still adds a null, so one index means the same cell in all four
            // lists. The icon and its rect come from the same child: where there is an icon there
            // is a rect.
            timeList.push_back(t ? t->GetComponent<engine::Label>() : nullptr);
            degreeList.push_back(d ? d->GetComponent<engine::Label>() : nullptr);
            littleIconList.push_back(i ? i->GetComponent<engine::Image>() : nullptr);
            littleIconRectList.push_back(i ? &i->rect : nullptr);
        }
    }

    // A restored month must not be drawn over. For a new one the current day is marked as handled,
    // so the first time event does not announce it as a day change.
    if (!restored_) {
        Month().lastDays = statusManager ? statusManager->NowTime().Days() : 0;
        SetWeatherTypeList();
    }
    // The day the game starts or resumes on gets its background and closures but no
    // forecast message: the player has not "woken up" into it.
    ApplyDay(Month().lastDays);

    if (statusManager) {
        statusManager->TemperatureBasicMaxEvent.Add(this, kTodayOffsets);
        statusManager->CheckNowTimeEvent.Add(this, &WeatherSystem::OnCheckTomorrowTime);
    }
    // From here on Restore applies its day itself, and OnDestroy has subscriptions to remove.
    setUp_ = true;
}

void WeatherSystem::OnDestroy() {
    if (sUI) {
        sUI->UIShowEvent.Remove(this, &WeatherSystem::OnWeatherUIShow);
        sUI->UIUnShowEvent.Remove(this, &WeatherSystem::OnWeatherUIUnShow);
    }
    if (statusManager && setUp_) {
        statusManager->TemperatureBasicMaxEvent.Remove(this, kTodayOffsets);
        statusManager->CheckNowTimeEvent.Remove(this, &WeatherSystem::OnCheckTomorrowTime);
    }
}

// ---- the month's weather ----

int WeatherSystem::DrawUndefinedDay() {
    // At most twelve of the thirty drawable days are ever taken, so this ends quickly.
    for (;;) {
        const int day = random().Range(0, 30);
        if (Month().weatherList[static_cast<std::size_t>(day)] == WeatherType::undefined) return day;
    }
}

// The order decides which weather wins. Rain is drawn first and turns its undefined neighbours
// overcast, then the fixed first days are set, cloudy takes five of the days still undefined, and
// sunny fills the rest.
void WeatherSystem::SetWeatherTypeList() {
    Month().weatherList.assign(kDays, WeatherType::undefined);
    for (int i = 0; i < 3; ++i) {
        const int day = DrawUndefinedDay();
        Month().weatherList[static_cast<std::size_t>(day)] = WeatherType::rain;
        SetThisDayAsOverCast(day - 1);
        SetThisDayAsOverCast(day + 1);
    }
    // A cool, wet start: the first night is survivable without money.
    SetThisDayAsOverCast(0);
    // Written directly, so day 1 rains even if a drawn rain has made it overcast. Days 0 and 2 go
    // through the helper and keep a rain already drawn there.
    Month().weatherList[1] = WeatherType::rain;
    SetThisDayAsOverCast(2);
    for (int i = 0; i < 5; ++i) Month().weatherList[static_cast<std::size_t>(DrawUndefinedDay())] = WeatherType::cloudy;
    for (WeatherType& w : Month().weatherList) {
        if (w == WeatherType::undefined) w = WeatherType::sunny;
    }
}

// Rain on day 0 or 29 asks for neighbour -1 or 30, which is ignored. A day that already has a
// weather keeps it.
void WeatherSystem::SetThisDayAsOverCast(int index) {
    if (index < 0 || index > 29 || static_cast<std::size_t>(index) >= Month().weatherList.size()) return;
    WeatherType& w = Month().weatherList[static_cast<std::size_t>(index)];
    if (w == WeatherType::undefined) w = WeatherType::overcast;
}

// A day outside the list is undefined, which means no offsets, no rain closures and an unchanged
// background.
WeatherType WeatherSystem::WeatherOfDay(int day) const {
    if (day < 0 || static_cast<std::size_t>(day) >= Month().weatherList.size()) return WeatherType::undefined;
    return Month().weatherList[static_cast<std::size_t>(day)];
}

// Everything is checked before anything is written, so a refused record leaves the month as it
// was. Before Start the values are only stored, and Start applies them.
bool WeatherSystem::Restore(int savedDay, const std::vector<WeatherType>& savedList) {
    if (savedDay < 0 || savedList.size() != static_cast<std::size_t>(kDays)) return false;
    for (const WeatherType w : savedList) {
        if (!IsKnownWeather(w)) return false;
    }
    Month().weatherList = savedList;
    Month().lastDays = savedDay;
    restored_ = true;
    if (setUp_) ApplyDay(Month().lastDays);
    return true;
}

// ---- temperature ----

void WeatherSystem::OnTemperatureBasicMax(float& basic, float& max) {
    if (statusManager) OnTemperatureBasicMax(basic, max, statusManager->NowTime().Days());
}

// Adds to the running totals instead of setting them, so offsets from other sources remain.
void WeatherSystem::OnTemperatureBasicMax(float& basic, float& max, int days) const {
    switch (WeatherOfDay(days)) {
        case WeatherType::sunny:
            basic += 4.0f;
            break;
        case WeatherType::cloudy:
            basic += 2.0f;
            max += -2.0f;
            break;
        case WeatherType::overcast:
            basic += 4.0f;
            max += -6.0f;
            break;
        case WeatherType::rain:
            basic += -2.0f;
            max += -4.0f;
            break;
        case WeatherType::undefined:
            break;
    }
}

// Subtracts exactly what the event handler adds for today: rain's -2 and -4 are given back as +2
// and +4. It therefore makes no difference which of the two runs first.
void WeatherSystem::ShutOut(float& basic, float& max) const {
    if (!statusManager) return;
    float todayBasic = 0.0f;
    float todayMax = 0.0f;
    OnTemperatureBasicMax(todayBasic, todayMax, statusManager->NowTime().Days());
    basic -= todayBasic;
    max -= todayMax;
}

float WeatherSystem::GetTemperatureByTime(const ClockTime& ct) const {
    if (!statusManager) return 0.0f;
    if (ct.Days() == statusManager->NowTime().Days()) return statusManager->GetHotByTime(ct);
    // Another day has its own weather, so its offsets are worked out from zero and passed in
    // explicitly.
    float basic = 0.0f;
    float max = 0.0f;
    OnTemperatureBasicMax(basic, max, ct.Days());
    return statusManager->GetHotByDefinedPlus(ct, basic, max);
}

// Finds the first threshold that is not above the temperature. With 35, 32, 28, a reading of 33
// passes 35 and stops at 32, giving the second word; exactly 32 gives the same. Below all
// thresholds the index equals their count, which is why there is one more word.
std::string WeatherSystem::GetWeatherType(float nowhot) const {
    std::size_t i = 0;
    while (i < values.size() && values[i] > nowhot) ++i;
    return i < strs.size() ? strs[i] : std::string();
}

// ---- day change ----

void WeatherSystem::ApplyDay(int day) {
    const WeatherType w = WeatherOfDay(day);
    ChangeBackGroundByWeather(w);
    SetRainClosures(w == WeatherType::rain);
}

// Written in both directions, so a dry day lifts the closures that a rainy one set.
void WeatherSystem::SetRainClosures(bool closed) {
    for (OpeningHours* place : RainCloseList) {
        if (place) place->IsCloseByRain = closed;
    }
}

void WeatherSystem::OnCheckTomorrowTime(ClockTime nowTime) {
    // Time events within a day already handled stop here, so a day change is announced once.
    if (nowTime.Days() <= Month().lastDays) return;
    // A jump over several days handles only the day it lands on.
    Month().lastDays = nowTime.Days();
    const WeatherType w = WeatherOfDay(Month().lastDays);
    ChangeBackGroundByWeather(w);
    if (w == WeatherType::rain) {
        Feedback::Post(IconType::weather, "明日将有大雨，部分露天场所将提前关闭。");
        SetRainClosures(true);
    } else {
        SetRainClosures(false);
    }
    if (w == WeatherType::overcast) {
        Feedback::Post(IconType::weather, "明日天气：阴，较为凉爽。", 3.0f);
    } else if (w == WeatherType::cloudy) {
        Feedback::Post(IconType::weather, "明日天气：多云。", 2.0f);
    } else if (w == WeatherType::sunny) {
        Feedback::Post(IconType::weather, "明日天气：晴，请注意防暑，避免室外作业。");
    }
    Feedback::Play("NormalTip");
}

// ---- the page ----

void WeatherSystem::ChangeBackGroundByWeather(WeatherType weather) {
    // Stays -1 for undefined weather, which keeps the current picture.
    int index = -1;
    if (weather == WeatherType::sunny || weather == WeatherType::cloudy) index = 0;
    if (weather == WeatherType::overcast) index = 1;
    if (weather == WeatherType::rain) index = 2;
    if (index < 0 || !backGroundImage || static_cast<std::size_t>(index) >= backGroundSprites.size()) return;
    backGroundImage->sprite = backGroundSprites[static_cast<std::size_t>(index)].name;
}

// Sunny, cloudy and undefined share the first picture. A list too short for the index also falls
// back to it, and an empty list gives null.
const WeatherSprite* WeatherSystem::GetBigIconByWeather(WeatherType weather) const {
    std::size_t index = 0;
    if (weather == WeatherType::overcast) index = 1;
    if (weather == WeatherType::rain) index = 2;
    if (index < bigIConSprites.size()) return &bigIConSprites[index];
    return bigIConSprites.empty() ? nullptr : &bigIConSprites.front();
}

const WeatherSprite* WeatherSystem::GetSmallIconByWeather(WeatherType weather) const {
    if (IsKnownWeather(weather)) {
        // The enum's number is the position in the list, so the pictures must follow the enum's
        // order.
        const auto index = static_cast<std::size_t>(weather);
        if (index < smallIConSprites.size()) return &smallIConSprites[index];
    }
    return bigIConSprites.empty() ? nullptr : &bigIConSprites.front();
}

void WeatherSystem::OnWeatherUIShow(float appearTime) {
    if (!statusManager) return;
    const float t = statusManager->GetWeatherHotZeroToOne();
    // The tint runs from minuscolor at 0 to pluscolor at 1.
    const engine::Color tint = engine::Color::Lerp(minuscolor, pluscolor, t);
    if (value) value->color = tint;
    if (type) type->color = tint;

    const float now = statusManager->GetHotByTime(statusManager->NowTime());
    if (value) value->text = Degrees(now);
    if (type) type->text = GetWeatherType(now);

    const WeatherType today = WeatherOfDay(statusManager->NowTime().Days());
    const WeatherSprite* const icon = GetBigIconByWeather(today);
    if (bigicon && icon) bigicon->sprite = icon->name;
    SetAudioManagerSFXLoop(today, appearTime);
    if (BigIconRect && icon) BigIconRect->SetSize(icon->size);

    // Three groups of four cells: the next hours, six-hour steps, then days. The ranges must match
    // the index arithmetic in the three setters.
    for (int i = 0; i < 4; ++i) SetWeatherByHour(i);
    for (int i = 4; i < 8; ++i) SetWeatherBySixHour(i);
    for (int i = 8; i < 12; ++i) SetWeatherByDays(i);
}

void WeatherSystem::OnWeatherUIUnShow(float appearTime) {
    if (AudioManager::instance) AudioManager::instance->OnWeatherPageQuit(appearTime);
}

// Cloudy, overcast and undefined days request no loop.
void WeatherSystem::SetAudioManagerSFXLoop(WeatherType weather, float appearTime) {
    if (!AudioManager::instance) return;
    if (weather == WeatherType::rain) AudioManager::instance->SetSFXLoop("Rainy", appearTime);
    if (weather == WeatherType::sunny) AudioManager::instance->SetSFXLoop("Summer", appearTime);
}

void WeatherSystem::FillCell(int index, const std::string& timeText, const ClockTime& at, bool sizeIcon) {
    // A page with fewer cells simply shows a shorter forecast.
    if (index < 0 || static_cast<std::size_t>(index) >= timeList.size()) return;
    const auto i = static_cast<std::size_t>(index);
    if (timeList[i]) timeList[i]->text = timeText;
    if (degreeList[i]) degreeList[i]->text = Degrees(GetTemperatureByTime(at));
    const WeatherSprite* const icon = GetSmallIconByWeather(WeatherOfDay(at.Days()));
    if (littleIconList[i] && icon) {
        littleIconList[i]->sprite = icon->name;
        // Only the day cells resize their icon; the hourly ones keep the size set in the scene.
        if (sizeIcon) littleIconRectList[i]->SetSize(icon->size);
    }
}

void WeatherSystem::SetWeatherByHour(int index) {
    if (!statusManager) return;
    const int k = index + 1;
    FillCell(index, HoursAhead(k), HoursLater(statusManager->NowTime(), k), false);
}

void WeatherSystem::SetWeatherBySixHour(int index) {
    if (!statusManager) return;
    // Cells 4 to 7 stand for 6, 12, 18 and 24 hours ahead.
    const int k = 6 * index - 18;
    FillCell(index, HoursAhead(k), HoursLater(statusManager->NowTime(), k), false);
}

void WeatherSystem::SetWeatherByDays(int index) {
    if (!statusManager) return;
    const ClockTime& now = statusManager->NowTime();
    // Cells 8 to 11 stand for one to four days ahead, at the present time of day.
    const int d = now.Days() + index - 7;
    // The second remainder keeps the index within 0 to 6 even for a negative day: -1 gives 6, a
    // Saturday.
    const int weekday = ((d % 7) + 7) % 7;
    FillCell(index, std::string("周") + kWeekdays[weekday], ClockTime(d, now.Hours(), now.Minutes()), true);
}

}  // namespace game
