#include "game/scene/PhoneApp.h"

#include <iterator>

#include "game/scene/pages/HealthPage.h"
#include "game/scene/pages/HistoryPage.h"
#include "game/scene/pages/WeatherPage.h"

namespace game {

namespace {

const PhoneApp kApps[] = {
    {"WeatherButton", "app_weather", "天气", &WeatherPage::Build},
    {"HealthButton", "app_health", "健康", &HealthPage::Build, true},
    {"HistoryButton", "icon_calendar", "本月", &HistoryPage::Build},
};

}  // namespace

const PhoneApp* PhoneApps::begin() { return std::begin(kApps); }
const PhoneApp* PhoneApps::end() { return std::end(kApps); }

}  // namespace game
