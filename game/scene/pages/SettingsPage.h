// game/scene/pages/SettingsPage.h — the settings page (its app: Phone/Screen/Apps/SettingButton).
//
//   <pages>/SettingPage/TimeSwitch                 time passing (tick: .../TimeSwitch/Check)
//   <pages>/SettingPage/StatueSwitch               status check (tick: .../StatueSwitch/Check)
//   <pages>/SettingPage/MusicSlider, EffectSlider  the two volumes (0 at the left, 1 at the right)
//   <pages>/SettingPage/LanguageButton             the language of the status words
//   <pages>/SettingPage/CloseButton                closes the page
//
// The page is not one of the zooming pages: GameSetting opens and closes it (and the
// note page) itself, keeping time still while it is open. GameSetting sits on the app's
// icon and is recorded in the parts for the note page.
#pragma once

namespace engine {
class Node;
class Slider;
}  // namespace engine

namespace game {

struct Subsystem;

struct PhoneAppBuild;

class SettingsPage {
public:
    // The settings' type sizes follow the layout.
    static const Subsystem kEntry;

    static void Build(PhoneAppBuild& app);
    // A horizontal slider on `node`: the track, its fill and a round handle.
    static engine::Slider* MakeSlider(engine::Node* node);
    // A page of GameSetting's own under the phone's pages: the backdrop and the title.
    static engine::Node* MakeOwnPage(engine::Node* pages, const char* name, const char* title);
};

}  // namespace game
