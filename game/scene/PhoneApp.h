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
// systems, the header, the feed) are in app.parts.
//
// An app with state (saved fields, wiring to the world, a placing step, members of the
// driver's `state`) declares all of it in the same file, in its entry (Subsystem.h), and
// adds the entry to GameScene.cpp's list, one line, where its restore and placing belong:
//
//     // game/scene/pages/ShopPage.cpp
//     const Subsystem ShopPage::kEntry{
//         .name = "shop",
//         .wire = &WireShop,          // references to the travel panel and the cards, built later
//         .keys = {"shopVisits"},     // the record's keys it writes
//         .save = &SaveShop,          // (const GameParts&, SaveData&)
//         .restore = &RestoreShop,    // (GameParts&, const SaveData&, problems)
//         .state = &ShopState,        // (engine::Scene&, nlohmann::json&)
//     };
//
//     // game/scene/GameScene.cpp, in kEntries:
//     &ShopPage::kEntry,
//
// A new saved field also needs its member in SaveData (and its line in the reader);
// the entry's part in the save manager is nothing more.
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
