// game/views/GameSetting.h — the settings page and the note page.
//
// Two small pages, each opened by its own button and closed by its own close control.
// While either is open game time does not pass by itself, and both buttons are
// disabled so the other page cannot open on top. The settings page has two switches,
// each with a tick mark, and two volume sliders:
//
//   time passing   whether game time flows by itself; takes effect when the page closes
//   status check   whether actions check the statuses before they start; at once
//   music, effects the two volumes, applied as the sliders move
//
// A page opens by stretching sideways out of a tenth of its width in 0.3 s, and closes
// the same way back. The choices live in the game's settings (GameState::settings): the
// page shows what they hold when the scene starts (a loaded game's, restored by the save
// manager before) and writes them as the player changes them; the save reads them there.
// Each change is also stored under the settings key (GameLoader::StoreSettings), with the
// language of the status words, so the next start has them whatever game it is: a switch
// or the language at once, the time switch when it takes effect, a volume once its slider
// has rested for kVolumeSettleSeconds (a drag moves it every frame, and every write is a
// synced one), when the page closes, or when the scene goes or the player leaves.
#pragma once

#include "engine/core/Component.h"
#include "game/state/GameState.h"
#include "game/ui/Language.h"

namespace engine {
class Button;
class Camera;
class Node;
class Slider;
}  // namespace engine

namespace game {

class SaveManager;
class StatusManager;

class GameSetting final : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kFoldedScale = 0.1f;
    static constexpr float kVolumeSettleSeconds = 0.3f;

    // Scene data, set by the scene builder.
    engine::Button* settingButton = nullptr;
    engine::Button* noteButton = nullptr;
    engine::Node* gameSettingPage = nullptr;
    engine::Node* notePage = nullptr;
    StatusManager* statusManager = nullptr;
    // The game's state, whose settings the page shows and changes. Set by the scene
    // builder; without it the page uses the status manager's settings, and without that
    // (a test's lone page) its own.
    GameState* state = nullptr;
    // The time switch as the page shows it while open; it reaches the settings when the
    // page closes.
    bool IsTimeNaturalPassingSetting = false;
    engine::Button* TimeButton = nullptr;
    engine::Node* TimeCheckMate = nullptr;
    engine::Button* StatusCheckButton = nullptr;
    engine::Node* StatusCheckTick = nullptr;
    engine::Slider* BGMvolumeSlider = nullptr;
    engine::Slider* SFXVolumeSlider = nullptr;
    SaveManager* saveManager = nullptr;  // held only
    engine::Camera* cameraTransform = nullptr;
    // The phone layout: set by the scene builder from the layout decision it made once.
    bool IsMobile = false;
    // The close controls of the two pages.
    engine::Button* settingQuitButton = nullptr;
    engine::Button* noteQuitButton = nullptr;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;
    // Stores a volume still waiting for its slider to rest (the player is leaving).
    void StoreNow();

    void OnSettingButtonClick();
    void OnNoteButtonClick();
    void OnSettingQuit();
    void OnNoteQuit();
    void OnTimeButtonClicked();
    void OnStatusCheckButtonClicked();
    void OnBGMSliderChanged(float value);
    void OnSFXSliderChanged(float value);
    // On a phone or tablet: the pages sit where the camera looks, and a settings button
    // that the view cuts off on the left is pulled in to the view's edge.
    void ChangeLayoutByMobile();

    bool IsStatusCheckOn() const { return Chosen().checkBeforeAction; }
    float BGMvolume() const { return Chosen().musicVolume; }
    float SFXVolume() const { return Chosen().effectsVolume; }
    // The settings the page shows and changes (see state).
    const Settings& Chosen() const;
    // A page is open (or still turning).
    bool IsPageOpen() const { return openPage_ != nullptr; }
    const engine::Node* OpenPage() const { return openPage_; }

private:
    void Open(engine::Node* page);
    void Close(engine::Node* page);
    engine::Sequence OpenSequence(engine::Node* page);
    engine::Sequence CloseSequence(engine::Node* page);
    void SetButtonsInteractable(bool on);
    void FinishTurning();
    // Stores the choices in force, once the page has shown the starting ones.
    void StoreChoices();
    void OnLanguageChanged(LanguageEnum language);

    Settings& Chosen();

    engine::Node* openPage_ = nullptr;
    engine::Node* closing_ = nullptr;
    engine::SequenceId turning_ = 0;
    bool storeChanges_ = false;
    float volumeUnstored_ = -1.0f;  // seconds until a moved volume is stored; < 0: none waits
};

}  // namespace game
