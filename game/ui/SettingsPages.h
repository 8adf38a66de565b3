// game/ui/SettingsPages.h — the settings page and the note page, with their app icons.
//
//   <apps>/SettingButton, <apps>/NoteButton        open the two pages
//   <screen>/SettingPage/TimeSwitch                 time passing (tick: .../TimeSwitch/Check)
//   <screen>/SettingPage/StatueSwitch               status check (tick: .../StatueSwitch/Check)
//   <screen>/SettingPage/MusicSlider, EffectSlider  the two volumes (0 at the left, 1 at the right)
//   <screen>/SettingPage/LanguageButton             the language of the status words
//   <screen>/SettingPage/CloseButton                closes the page
//   <screen>/NotePage/Body                          the note, typed out by the phone text
//   <screen>/NotePage/CloseButton                   closes the page
//
// The pages are the screen's last children, above the other pages and their quit button:
// they have their own close control and keep time still while open.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Camera;
class Node;
class Slider;
}  // namespace engine

namespace game {

class GameSetting;
class PhoneText;
class SaveManager;
class StatueManager;
class SwitchLanguage;
struct IntroScript;

struct SettingsPagesSetup {
    engine::Node* screen = nullptr;
    engine::Node* apps = nullptr;
    StatueManager* statueManager = nullptr;
    SaveManager* saveManager = nullptr;
    engine::Camera* camera = nullptr;
    const IntroScript* script = nullptr;  // the note's words
};

struct SettingsPagesBuilt {
    GameSetting* setting = nullptr;
    SwitchLanguage* language = nullptr;
    PhoneText* noteText = nullptr;
    engine::Node* settingPage = nullptr;
    engine::Node* notePage = nullptr;
};

class SettingsPages {
public:
    static SettingsPagesBuilt Build(const SettingsPagesSetup& setup);
    // The note as one text, a paragraph a line.
    static std::string NoteText(const IntroScript& script);
    // A horizontal slider on `node`: the track, its fill and a round handle.
    static engine::Slider* MakeSlider(engine::Node* node);
};

}  // namespace game
