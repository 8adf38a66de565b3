// game/scene/PhonePages.h — the phone's shell for its apps: the band of app icons, the
// pages they open and the shared quit button.
//
// Everything lives on the phone's screen node (a rounded rect inside the phone frame):
//
//   Phone/Screen/Apps/<App>Button       one icon per registered app (PhoneApps.cpp)
//   Phone/Screen/Pages/<App>Page        the pages, filling the screen, closed at first
//   Phone/Screen/QuitButton             the shared quit button (CurrentUI)
//
// Apps is a band across the bottom of the screen, kAppRowHeight per row of four icons;
// whoever lays out the feed above it reads its height after PlaceApps. Pages and
// QuitButton stay the last children of the screen (BringToFront) so an open page covers
// everything and the quit button covers it.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

struct Subsystem;

class CurrentUI;
class SwitchUI;
struct GameParts;

// A page made by MakePage: the switcher on the button, and the panel that zooms.
struct PhonePage {
    SwitchUI* switchUI = nullptr;
    engine::Node* panel = nullptr;
};

class PhonePages {
public:
    // The shell and every app's page (built, then the band laid out: its height sizes the
    // body the travel panel fills); placing lays the band out again.
    static const Subsystem kEntry;

    static constexpr float kAppIconSize = 96.0f;
    static constexpr float kAppRowHeight = 176.0f;
    // The upright phone's dock: smaller plates, the caption right over them.
    static constexpr float kCompactIconSize = 68.0f;
    static constexpr float kCompactRowHeight = 102.0f;
    static constexpr int kAppColumns = 4;
    static constexpr float kPageRadius = 52.0f;  // the screen's own corners
    static constexpr float kMargin = 24.0f;      // a page's content from the screen's edges

    // The quit button, the apps band, the pages container and every registered app with
    // its page; records them in parts.
    static void Build(GameParts& parts);
    // Shows the icons the layout wants (PhoneApp::portraitOnly) and lays the band out.
    static void Place(GameParts& parts);

    // Phone/Screen/QuitButton with the page switcher on it.
    static CurrentUI* BuildQuitButton(engine::Node* screen);
    // Phone/Screen/Apps and Phone/Screen/Pages (made once; later calls return them).
    static engine::Node* Apps(engine::Node* screen);
    static engine::Node* Pages(engine::Node* screen);
    // An app icon with its caption above it; its node is named `name` ("ShopButton").
    static engine::Node* AddApp(engine::Node* apps, const std::string& name, const std::string& sprite,
                                const std::string& caption);
    // Places the active icons four (or five) to a row in child order and sizes the band
    // to its rows; `compact` is the upright phone's dock.
    static void LayOutApps(engine::Node* apps, bool compact);
    // Canvas pixels from an icon's centre up to its caption's.
    static float CaptionLift(bool compact);
    // A page that fills the screen and zooms out of `button`, closed at first.
    static PhonePage MakePage(engine::Node* pages, const std::string& name, CurrentUI* currentUI,
                              engine::Node* button);
    // Pages, then the quit button, as the screen's last children.
    static void BringToFront(engine::Node* screen);

    // The cream backdrop every app page shares, with the screen's round corners; it
    // catches taps so that an open page shields what lies under it.
    static engine::Image* PageBackdrop(engine::Node* page);
    // The page's title at its top left ("Title").
    static void PageTitle(engine::Node* page, const std::string& title);
};

}  // namespace game
