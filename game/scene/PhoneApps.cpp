/*
 * Holds the fixed table that PhonePages walks twice: Build makes each row's icon and at once runs
 * its page builder, and Place later shows or hides the portrait-only icons.
 */
#include "game/scene/PhoneApp.h"

#include <iterator>

#include "game/scene/pages/HealthPage.h"
#include "game/scene/pages/HistoryPage.h"
#include "game/scene/pages/MarketPage.h"
#include "game/scene/pages/NotePage.h"
#include "game/scene/pages/SavePage.h"
#include "game/scene/pages/SettingsPage.h"
#include "game/scene/pages/ShopPage.h"
#include "game/scene/pages/SideGamePage.h"
#include "game/scene/pages/WeatherPage.h"

namespace game {

namespace {

// Row order is build order too, so a builder can rely only on rows above it. Place finds icons by
// name, so names must stay unique.
const PhoneApp kApps[] = {
    {"WeatherButton", "app_weather", "天气", &WeatherPage::Build},
    {"HealthButton", "app_health", "健康", &HealthPage::Build, true},
    {"ShopButton", "app_shop", "商店", &ShopPage::Build},
    {"MarketButton", "app_market", "二手", &MarketPage::Build},
    {"SideGameButton", "app_game", "星愿", &SideGamePage::Build},
    {"HistoryButton", "icon_calendar", "本月", &HistoryPage::Build},
    {"SavesButton", "app_save", "存档", &SavePage::Build},
    {"SettingButton", "app_settings", "设置", &SettingsPage::Build},
    {"NoteButton", "app_notes", "说明", &NotePage::Build},  // after the settings: it joins their GameSetting
};

}  // namespace

// These two let a range-for run over a temporary PhoneApps(); the pointers outlive it because
// kApps is static.
const PhoneApp* PhoneApps::begin() { return std::begin(kApps); }
const PhoneApp* PhoneApps::end() { return std::end(kApps); }

}  // namespace game
