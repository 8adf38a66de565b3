/*
 * Runs the settings page and the note page: wires their controls, opens and closes them one at a
 * time, and keeps the player's choices. Awake shows the settings in force before it sets
 * storeChanges_, so filling the page stores nothing. After that the status switch and a language
 * change are stored at once through StoreChoices, while a moved volume starts a countdown that
 * Update runs down. Open and Close hold and release the game clock and share one running turn,
 * which FinishTurning ends before the next one starts.
 */
#include "game/views/GameSetting.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/StatusManager.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/Feedback.h"
#include "game/persistence/GameLoader.h"
#include "game/state/Required.h"

namespace game {

namespace {

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void GameSetting::Awake() {
    if (BGMvolumeSlider) BGMvolumeSlider->onValueChanged.Add(this, &GameSetting::OnBGMSliderChanged);
    if (SFXVolumeSlider) SFXVolumeSlider->onValueChanged.Add(this, &GameSetting::OnSFXSliderChanged);
    if (settingButton) settingButton->onClick.Add(this, &GameSetting::OnSettingButtonClick);
    if (noteButton) noteButton->onClick.Add(this, &GameSetting::OnNoteButtonClick);
    if (settingQuitButton) settingQuitButton->onClick.Add(this, &GameSetting::OnSettingQuit);
    if (noteQuitButton) noteQuitButton->onClick.Add(this, &GameSetting::OnNoteQuit);
    if (TimeButton) TimeButton->onClick.Add(this, &GameSetting::OnTimeButtonClicked);
    if (StatusCheckButton) StatusCheckButton->onClick.Add(this, &GameSetting::OnStatusCheckButtonClicked);

    // What the settings hold now: a new game's defaults, or what the save manager restored
    // from a loaded record before this page woke. A copy, read before a slider's notice
    // below writes the settings back.
    const Settings chosen = Chosen();
    IsTimeNaturalPassingSetting = chosen.naturalPass;
    Show(TimeCheckMate, IsTimeNaturalPassingSetting);
    Show(StatusCheckTick, chosen.checkBeforeAction);

    // A slider only notifies when its value really changes; the volumes must reach the
    // sound player either way.
    if (BGMvolumeSlider) BGMvolumeSlider->SetValue(chosen.musicVolume);
    if (SFXVolumeSlider) SFXVolumeSlider->SetValue(chosen.effectsVolume);
    if (AudioManager::instance) {
        AudioManager::instance->SetBGMVolume(chosen.musicVolume);
        AudioManager::instance->SetSFXVolume(chosen.effectsVolume);
    }

    Show(gameSettingPage, false);
    Show(notePage, false);
    ChangeLayoutByMobile();

    // From here on every change is the player's and is stored.
    Language::Changed().Add(this, &GameSetting::OnLanguageChanged);
    storeChanges_ = true;
}

void GameSetting::Update(float dt) {
    // Below zero means that no volume is waiting. Each slider move starts the wait afresh at
    // kVolumeSettleSeconds, so a steady drag is written once, after it rests.
    if (volumeUnstored_ < 0.0f) return;
    volumeUnstored_ -= dt;
    if (volumeUnstored_ <= 0.0f) StoreChoices();
}

void GameSetting::OnDestroy() {
    Language::Changed().Remove(this, &GameSetting::OnLanguageChanged);
    StoreNow();  // a load or a restart builds the next scene from the stored settings
}

// Stores a waiting volume ahead of its countdown. With none waiting it does nothing, so a second
// call does not store again.
void GameSetting::StoreNow() {
    if (volumeUnstored_ >= 0.0f) StoreChoices();
}

void GameSetting::StoreChoices() {
    // One store writes the whole of the settings, a waiting volume included, so the countdown is
    // called off here and Update does not write them again.
    volumeUnstored_ = -1.0f;
    if (storeChanges_) GameLoader::StoreSettings(Chosen());
}

void GameSetting::OnLanguageChanged(LanguageEnum) { StoreChoices(); }

// The settings are the game state's, reached through the state or the status manager that
// keeps them; a page handed neither keeps no settings of its own (game/state/Required.h).
Settings& GameSetting::Chosen() {
    // Both overloads must look in the same order, or the page would show one set of settings and
    // change another.
    if (state) return state->settings;
    return Required(statusManager ? &statusManager->PlayerSettings() : nullptr);
}

const Settings& GameSetting::Chosen() const {
    if (state) return state->settings;
    return Required(statusManager ? &statusManager->PlayerSettings() : static_cast<const Settings*>(nullptr));
}

void GameSetting::ChangeLayoutByMobile() {
    if (!IsMobile || !cameraTransform) return;
    const engine::Vector2 centre = cameraTransform->position;
    if (gameSettingPage) gameSettingPage->rect.SetWorldPosition(centre);
    if (notePage) notePage->rect.SetWorldPosition(centre);
    if (!settingButton) return;
    engine::RectTransform& setting = settingButton->node->rect;
    const float left = cameraTransform->ViewportToWorld({0.0f, 0.0f}).x;
    const engine::Vector2 at = setting.WorldPosition();
    // Only a button beyond the left edge moves, and it keeps its height: with the edge at x = -4,
    // a button at -5 goes to -4 and one at -3 stays.
    if (left > at.x) {
        setting.SetWorldPosition({left, at.y});
        if (noteButton) noteButton->node->rect.anchoredPosition.x = setting.anchoredPosition.x - 20.0f;
    }
}

void GameSetting::SetButtonsInteractable(bool on) {
    if (settingButton) settingButton->interactable = on;
    if (noteButton) noteButton->interactable = on;
}

void GameSetting::Open(engine::Node* page) {
    // openPage_ is the guard: until Close clears it, further taps on either button do nothing, so
    // each opened page holds the clock once.
    if (!page || openPage_) return;
    Feedback::Play("ButtonClick");
    SetButtonsInteractable(false);
    if (statusManager) {
        // Read afresh for either page, because Close hands this value back even when the player
        // never touched the switch; a stale one would change the clock's setting on leaving the
        // note page.
        IsTimeNaturalPassingSetting = statusManager->IsTimeSwitchOn();
        statusManager->HoldClock(ClockHold::settingsPage);
    }
    openPage_ = page;
    FinishTurning();
    turning_ = StartSequence(OpenSequence(page));
}

void GameSetting::Close(engine::Node* page) {
    // A quit tap that repeats while the page folds away finds openPage_ already cleared and is
    // ignored, so the clock is not released twice.
    if (!page || openPage_ != page) return;
    Feedback::Play("Quit");
    SetButtonsInteractable(true);
    if (statusManager) {
        // The page does not write naturalPass itself. This call is how the switch leaves the page,
        // so it comes before StoreChoices.
        statusManager->ToggleSetTimePass(IsTimeNaturalPassingSetting);
        statusManager->ReleaseClock(ClockHold::settingsPage);
    }
    StoreChoices();  // the time switch takes effect now
    openPage_ = nullptr;
    FinishTurning();
    // Set after FinishTurning, which would otherwise hide this page at once instead of letting it
    // fold.
    closing_ = page;
    turning_ = StartSequence(CloseSequence(page));
}

void GameSetting::FinishTurning() {
    // A page still folding away when the other one opens is put away at once.
    if (turning_) StopSequence(turning_);
    turning_ = 0;
    // A stopped CloseSequence never reaches its last lines, so its end state is set here. When an
    // opening was stopped, closing_ is null and the page stays active for the sequence that
    // follows.
    if (closing_) {
        closing_->rect.localScale = {kFoldedScale, 1.0f};
        closing_->SetActive(false);
        closing_ = nullptr;
    }
}

engine::Sequence GameSetting::OpenSequence(engine::Node* page) {
    // Folded before it is made active, so that it does not appear at full width first.
    page->rect.localScale = {kFoldedScale, 1.0f};
    page->SetActive(true);
    float t = 0.0f;
    while (t < kTurnSeconds) {
        // Width grows linearly with time: at t = 0.15 s it is 0.1 + 0.9 * 0.5 = 0.55.
        page->rect.localScale.x = kFoldedScale + (1.0f - kFoldedScale) * t / kTurnSeconds;
        t += co_await engine::NextFrame();
    }
    // The loop ends without drawing t = kTurnSeconds, so the exact full width is set here.
    page->rect.localScale = {1.0f, 1.0f};
}

engine::Sequence GameSetting::CloseSequence(engine::Node* page) {
    // A page closed while still opening jumps to full width first and then folds.
    page->rect.localScale = {1.0f, 1.0f};
    float t = 0.0f;
    while (t < kTurnSeconds) {
        page->rect.localScale.x = 1.0f - (1.0f - kFoldedScale) * t / kTurnSeconds;
        t += co_await engine::NextFrame();
    }
    page->rect.localScale = {kFoldedScale, 1.0f};
    page->SetActive(false);
    closing_ = nullptr;
}

void GameSetting::OnSettingButtonClick() { Open(gameSettingPage); }
void GameSetting::OnNoteButtonClick() { Open(notePage); }
void GameSetting::OnSettingQuit() { Close(gameSettingPage); }
void GameSetting::OnNoteQuit() { Close(notePage); }

void GameSetting::OnTimeButtonClicked() {
    // Flips only the page's copy and its tick; the clock follows in Close.
    IsTimeNaturalPassingSetting = !IsTimeNaturalPassingSetting;
    Show(TimeCheckMate, IsTimeNaturalPassingSetting);
    Feedback::Play("ButtonClick");
}

void GameSetting::OnStatusCheckButtonClicked() {
    Settings& chosen = Chosen();
    // Unlike the time switch, this one changes the settings directly and needs no closing of the
    // page.
    chosen.checkBeforeAction = !chosen.checkBeforeAction;
    Show(StatusCheckTick, chosen.checkBeforeAction);
    Feedback::Play("ButtonClick");
    StoreChoices();
}

void GameSetting::OnBGMSliderChanged(float value) {
    Chosen().musicVolume = value;
    if (AudioManager::instance) AudioManager::instance->SetBGMVolume(value);
    // The sound follows every move at once; only the store waits. Awake's own SetValue calls also
    // arrive here, but start no countdown.
    if (storeChanges_) volumeUnstored_ = kVolumeSettleSeconds;
}

void GameSetting::OnSFXSliderChanged(float value) {
    Chosen().effectsVolume = value;
    if (AudioManager::instance) AudioManager::instance->SetSFXVolume(value);
    if (storeChanges_) volumeUnstored_ = kVolumeSettleSeconds;
}

}  // namespace game
