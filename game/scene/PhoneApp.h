// game/scene/PhoneApp.h — one app of the phone: its icon, its caption and the builder of
// its page. An app is a subsystem whose entry (Subsystem.h) carries its PhoneApp; the icons
// stand in the order of their entries in GameScene.cpp's list.
//
// Adding an app, with or without state, is one new file and one line:
//
//     // game/scene/pages/ShopPage.cpp
//     void ShopPage::Build(PhoneAppBuild& app) {
//         const PhonePage page = PhonePages::MakePage(app.parts.pages, "ShopPage", app.parts.currentUI,
//                                                     app.button);
//         ...  // the page's content under page.panel, its components, app.parts for references
//     }
//
//     const Subsystem ShopPage::kEntry{
//         .name = "shop",
//         .app = {"ShopButton", "app_shop", "商店", &ShopPage::Build},
//         .wire = &WireShop,          // references to the travel panel and the cards, built later
//         .keys = {"shopVisits"},     // the record's keys it writes
//         .save = &SaveShop,          // (const GameParts&, SaveData&)
//         .restore = &RestoreShop,    // (GameParts&, const SaveData&, problems)
//         .state = &ShopState,        // (engine::Scene&, nlohmann::json&)
//     };
//
//     // game/scene/GameScene.cpp, in kEntries, where its icon and its restore belong:
//     &ShopPage::kEntry,
//
// The icon (Phone/Screen/Apps/<name>) exists when the builder runs; the builder makes
// the page under app.parts.pages with PhonePages::MakePage (or its own kind of page) and
// hangs its components on the button or the page. Every page is built when the phone's
// pages are (PhonePages' entry), after the systems, the header and the feed, which are in
// app.parts; the app's wire, place, save and restore run where its own entry stands.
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
    const char* name = nullptr;     // the icon's node name, "WeatherButton"
    const char* sprite = nullptr;   // the icon's picture in the sprite atlas
    const char* caption = nullptr;  // the caption above the icon
    void (*build)(PhoneAppBuild& app) = nullptr;
    // Shown only where its page is not on screen already: the health page stands beside
    // the phone in landscape, so its icon exists only on an upright phone.
    bool portraitOnly = false;

    bool IsApp() const { return build != nullptr; }
};

class PhoneApps {
public:
    // Every app, in the order of their icons: the apps of the scene's entries, in the
    // entries' order.
    static const PhoneApp* begin();
    static const PhoneApp* end();
};

}  // namespace game
