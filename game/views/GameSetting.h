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
// the same way back. The chosen flags are kept by the status manager and saved from it;
// the volumes are saved from here (SaveManager).
#pragma once

#include "engine/core/Component.h"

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

    // Scene data, set by the scene builder.
    engine::Button* settingButton = nullptr;
    engine::Button* noteButton = nullptr;
    engine::Node* gameSettingPage = nullptr;
    engine::Node* notePage = nullptr;
    StatusManager* statusManager = nullptr;
    bool IsTimeNaturalPassingSetting = false;
    engine::Button* TimeButton = nullptr;
    engine::Node* TimeCheckMate = nullptr;
    engine::Button* StatusCheckButton = nullptr;
    engine::Node* StatusCheckTick = nullptr;
    float BGMvolume = 0.5f;
    float SFXVolume = 0.5f;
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

    bool IsStatusCheckOn() const { return isStatusCheckOn; }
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

    bool isStatusCheckOn = false;
    engine::Node* openPage_ = nullptr;
    engine::Node* closing_ = nullptr;
    engine::SequenceId turning_ = 0;
};

}  // namespace game
