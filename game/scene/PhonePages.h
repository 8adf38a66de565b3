// game/scene/PhonePages.h — builds the phone's app pages: the weather page, the health
// page, the row of app icons that open them and the shared quit button.
//
// Everything lives on the phone's screen node (a rounded rect inside the phone frame):
//
//   Phone/Screen/Apps/WeatherButton     opens the weather page (SwitchUI + SetWeather)
//   Phone/Screen/Apps/HealthButton      opens the health page; hidden in landscape
//   Phone/Screen/Pages/WeatherPage      the weather page, filling the screen
//   Phone/Screen/Pages/HealthPage       the health page on an upright phone
//   <landscape parent>/HealthPage       the health page everywhere else, always shown
//   Phone/Screen/QuitButton             the shared quit button (CurrentUI)
//
// Apps is a band across the bottom of the screen, kAppRowHeight per row of four icons;
// whoever lays out the feed above it reads its height after LayOutApps. Other apps join
// with AddApp and MakePage; Pages and QuitButton must stay the last children of the
// screen (BringToFront) so an open page covers everything and the quit button covers it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace game {

class CurrentUI;
class FaintManager;
class HealthFigures;
class LocationTimeLimitAndRain;
class PlayerBioClock;
class SetWeather;
class StatueManager;
class SwitchUI;
class healthPage;

struct PhonePagesSetup {
    engine::Node* screen = nullptr;  // Phone/Screen
    // A node in the world plane beside the phone with room for kLandscapeHealthSize plus
    // the page's margins; unused (may be null) on an upright phone.
    engine::Node* landscapeHealthParent = nullptr;
    StatueManager* statueManager = nullptr;
    FaintManager* faintManager = nullptr;
    const PlayerBioClock* bioClock = nullptr;  // null: the bedtime reads "—"
    // The places that close on rainy days; may also be filled in later, before the scene
    // starts, through SetWeather::RainCloseList.
    std::vector<LocationTimeLimitAndRain*> rainCloseList;
    // Where weather.json is; empty: the shipped content folder.
    std::string contentDir;
    // Problems found in weather.json are added here (and to stderr when null).
    std::vector<std::string>* problems = nullptr;
};

struct PhonePagesBuilt {
    CurrentUI* currentUI = nullptr;
    engine::Node* apps = nullptr;
    engine::Node* pages = nullptr;
    SwitchUI* weatherPage = nullptr;
    SetWeather* weather = nullptr;
    healthPage* health = nullptr;
    HealthFigures* healthFigures = nullptr;
};

// A page made by MakePage: the switcher on the button, and the panel that zooms.
struct PhonePage {
    SwitchUI* switchUI = nullptr;
    engine::Node* panel = nullptr;
};

class PhonePages {
public:
    static constexpr float kAppIconSize = 96.0f;
    static constexpr float kAppRowHeight = 176.0f;
    static constexpr int kAppColumns = 4;
    static constexpr float kPageRadius = 52.0f;  // the screen's own corners
    static constexpr engine::Vector2 kLandscapeHealthSize{420.0f, 548.0f};

    // The whole set: quit button, apps, weather and health pages, laid out.
    static PhonePagesBuilt Build(const PhonePagesSetup& setup);

    // Phone/Screen/QuitButton with the page switcher on it.
    static CurrentUI* BuildQuitButton(engine::Node* screen);
    // Phone/Screen/Apps and Phone/Screen/Pages (made once; later calls return them).
    static engine::Node* Apps(engine::Node* screen);
    static engine::Node* Pages(engine::Node* screen);
    // An app icon with its caption above it; its node is named `name` ("ShopButton").
    static engine::Node* AddApp(engine::Node* apps, const std::string& name, const std::string& sprite,
                                const std::string& caption);
    // Places the icons four to a row in child order, skipping the ones the layout hides,
    // and sizes the band to its rows. Call again after adding apps.
    static void LayOutApps(engine::Node* apps);
    // A page that fills the screen and zooms out of `button`, closed at first.
    static PhonePage MakePage(engine::Node* pages, const std::string& name, CurrentUI* currentUI,
                              engine::Node* button);
    // Pages, then the quit button, as the screen's last children.
    static void BringToFront(engine::Node* screen);

    static SetWeather* BuildWeatherPage(const PhonePagesSetup& setup, CurrentUI* currentUI, SwitchUI** page);
    static healthPage* BuildHealthPage(const PhonePagesSetup& setup, CurrentUI* currentUI, HealthFigures** figures);
};

}  // namespace game
