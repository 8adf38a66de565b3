// game/scene/PhoneApp.h — one app of the phone: its icon, its caption and the builder of
// its page. The apps are listed once, in PhoneApps.cpp, in the order of their icons.
//
// Adding an app is one new file and one line:
//
//     // game/scene/pages/ShopPage.cpp
//     void ShopPage::Build(PhoneAppBuild& app) {
//         const PhonePage page = PhonePages::MakePage(app.parts.pages, "ShopPage", app.parts.currentUI,
//                                                     app.button);
//         ...  // the page's content under page.panel, its components, app.parts for references
//     }
//
//     // game/scene/PhoneApps.cpp, in kApps:
//     {"ShopButton", "app_shop", "商店", &ShopPage::Build},
//
// The icon (Phone/Screen/Apps/<name>) exists when the builder runs; the builder makes
// the page under app.parts.pages with PhonePages::MakePage (or its own kind of page) and
// hangs its components on the button or the page. The parts built before the apps (the
// systems, the header, the feed) are in app.parts; the travel panel and the cards come
// later, so references to them are set in GameScene's wiring phase.
#pragma once

namespace engine {
class Node;
}

namespace game {

struct GameParts;

struct PhoneAppBuild {
    GameParts& parts;
    engine::Node* button = nullptr;  // the app's icon
};

struct PhoneApp {
    const char* name;     // the icon's node name, "WeatherButton"
    const char* sprite;   // the icon's picture in the sprite atlas
    const char* caption;  // the caption above the icon
    void (*build)(PhoneAppBuild& app);
    // Shown only where its page is not on screen already: the health page stands beside
    // the phone in landscape, so its icon exists only on an upright phone.
    bool portraitOnly = false;
};

class PhoneApps {
public:
    // Every app, in the order of their icons.
    static const PhoneApp* begin();
    static const PhoneApp* end();
};

}  // namespace game
