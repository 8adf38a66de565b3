/*
 * Calls the settings controller's handlers directly instead of tapping, and checks which changes
 * wait for a page to close and which apply at once. The page tests share one hand-wired scene:
 * opening a page stops the game clock, and closing it applies the time switch. The phone test
 * builds its own camera and world canvas, because there the outcome is where the two buttons end
 * up. The language test works on a static version that outlives its scenes, so it needs chinese at
 * the start and leaves chinese behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/views/GameSetting.h"
#include "game/ui/Language.h"
#include "game/ui/SwitchLanguage.h"
#include "tests/game/core/TestSound.h"

using game::GameSetting;

namespace {

// The scene is declared after the sound and the state, so it is destroyed before them and the
// status manager's pointer to the state stays valid for the scene's whole life.
struct Settings {
    game_test::TestSound sound;
    game::GameState state;
    engine::Scene scene{"Settings", nullptr, 1};
    game::StatusManager* statues = nullptr;
    GameSetting* setting = nullptr;

    engine::Button* MakeButton(const std::string& name) {
        return scene.CreateNode(name)->AddComponent<engine::Button>();
    }

    Settings() {
        sound.Attach(scene, {"ButtonClick", "Quit"});
        statues = scene.CreateNode("Systems")->AddComponent<game::StatusManager>();
        statues->state = &state;
        setting = scene.CreateNode("Setting")->AddComponent<GameSetting>();
        setting->statusManager = statues;
        setting->settingButton = MakeButton("SettingButton");
        setting->noteButton = MakeButton("NoteButton");
        setting->gameSettingPage = scene.CreateNode("SettingPage");
        setting->notePage = scene.CreateNode("NotePage");
        setting->TimeButton = MakeButton("TimeSwitch");
        setting->TimeCheckMate = scene.CreateNode("TimeCheck");
        setting->StatusCheckButton = MakeButton("StatueSwitch");
        setting->StatusCheckTick = scene.CreateNode("StatueCheck");
        setting->BGMvolumeSlider = scene.CreateNode("Music")->AddComponent<engine::Slider>();
        setting->SFXVolumeSlider = scene.CreateNode("Effects")->AddComponent<engine::Slider>();
        scene.Begin();
        // Reading the list also empties it, so a test sees only the sounds of its own calls.
        sound.Played();
    }
    // Ticks whole frames until at least s seconds have passed; 0.5 takes 30 frames, or 31 if the
    // float sum lands just short.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f) scene.Tick(1.0f / 60.0f);
    }
};

}  // namespace

TEST(GameSetting, TheTimeSwitchTakesEffectWhenThePageCloses) {
    Settings s;
    ASSERT_TRUE(s.statues->IsTimeNaturalPass());
    EXPECT_FALSE(s.setting->gameSettingPage->activeSelf());
    EXPECT_TRUE(s.setting->TimeCheckMate->activeSelf());

    s.setting->OnSettingButtonClick();
    EXPECT_FALSE(s.statues->IsTimeNaturalPass());  // the clock stands while the page is open
    EXPECT_FALSE(s.setting->settingButton->interactable);
    EXPECT_FALSE(s.setting->noteButton->interactable);
    // No tick has run yet, so the click itself must set the small starting scale; the ticks that
    // follow grow it to 1.
    EXPECT_FLOAT_EQ(s.setting->gameSettingPage->rect.localScale.x, 0.1f);
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(s.setting->gameSettingPage->rect.localScale.x, 1.0f);

    // With the page open the switch changes only its tick mark. The clock is already stopped by
    // the page, so the choice can be seen in it only after the quit.
    s.setting->OnTimeButtonClicked();
    EXPECT_FALSE(s.setting->TimeCheckMate->activeSelf());
    EXPECT_FALSE(s.statues->IsTimeNaturalPass());
    s.setting->OnSettingQuit();
    EXPECT_FALSE(s.statues->IsTimeNaturalPass());  // switched off: stays stopped
    s.Seconds(0.5f);
    EXPECT_FALSE(s.setting->gameSettingPage->activeSelf());

    // The switch is still off from the first round, so this one click turns it back on.
    s.setting->OnSettingButtonClick();
    s.setting->OnTimeButtonClicked();
    s.setting->OnSettingQuit();
    EXPECT_TRUE(s.statues->IsTimeNaturalPass());  // on again: time flows
    // Checked without a tick after the quit: the buttons come back at once, not when the page has
    // finished folding.
    EXPECT_TRUE(s.setting->settingButton->interactable);

    // Opening and closing without touching the switch leaves the flow as it was.
    s.setting->OnNoteButtonClick();
    // The note page stops the clock as the settings page does, and its quit restores the flow.
    EXPECT_FALSE(s.statues->IsTimeNaturalPass());
    s.setting->OnNoteQuit();
    EXPECT_TRUE(s.statues->IsTimeNaturalPass());
    // Three rounds: open, switch and quit twice, then open and quit, which makes eight sounds.
    // Flipping the switch sounds like opening a page.
    EXPECT_EQ(s.sound.Played(), (std::vector<std::string>{"ButtonClick", "ButtonClick", "Quit", "ButtonClick",
                                                          "ButtonClick", "Quit", "ButtonClick", "Quit"}));
}

TEST(GameSetting, TheStatusCheckAndTheVolumesApplyAtOnce) {
    Settings s;
    s.setting->OnSettingButtonClick();
    s.setting->OnStatusCheckButtonClicked();
    // Unlike the time switch, this one is read back before any quit.
    EXPECT_FALSE(s.statues->IsCheckStatueBeforeAction());  // while the page is still open
    EXPECT_FALSE(s.setting->StatusCheckTick->activeSelf());

    EXPECT_FLOAT_EQ(s.setting->BGMvolumeSlider->value(), 0.5f);
    s.setting->BGMvolumeSlider->SetValue(0.2f);
    s.setting->SFXVolumeSlider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(s.setting->BGMvolume(), 0.2f);
    // No tick separates the slider change from these checks, so the value must reach the audio
    // manager within SetValue itself.
    EXPECT_FLOAT_EQ(s.sound.audio->audioSource->volume, 0.2f);
    EXPECT_FLOAT_EQ(s.setting->SFXVolume(), 0.9f);
    EXPECT_FLOAT_EQ(s.sound.audio->sfxVolume, 0.9f);
    EXPECT_FLOAT_EQ(s.sound.audio->sfxAudioSource->volume, 0.9f);
}

TEST(GameSetting, ThePageOfTheOtherButtonCannotOpenOverAnOpenOne) {
    Settings s;
    s.setting->OnSettingButtonClick();
    // The direct call bypasses the button's interactable flag, so the refusal seen here is the
    // handler's own.
    s.setting->OnNoteButtonClick();
    EXPECT_FALSE(s.setting->notePage->activeSelf());
    EXPECT_EQ(s.setting->OpenPage(), s.setting->gameSettingPage);
    s.setting->OnSettingQuit();
    // The note opens while the settings page is still folding: that one is put away.
    s.setting->OnNoteButtonClick();
    EXPECT_FALSE(s.setting->gameSettingPage->activeSelf());
    EXPECT_TRUE(s.setting->notePage->activeSelf());
}

TEST(SwitchLanguage, EachTapSwitchesToTheOtherLanguage) {
    using game::Language;
    using game::LanguageEnum;
    // The version is static, so the expected order below holds only from this starting point.
    ASSERT_EQ(Language::version, LanguageEnum::chinese);
    engine::Scene scene{"Lang", nullptr, 1};
    auto* button = scene.CreateNode("Lang")->AddComponent<game::SwitchLanguage>();
    scene.Begin();
    const LanguageEnum expected[] = {LanguageEnum::english, LanguageEnum::chinese, LanguageEnum::english};
    for (int tap = 0; tap < 3; ++tap) {
        button->OnButtonClick();
        EXPECT_EQ(Language::version, expected[tap]) << "tap " << tap + 1;
        EXPECT_EQ(button->ClickTimes(), tap + 1);
    }
    EXPECT_EQ(Language::Choose("Tired", "疲劳"), "Tired");  // the status words follow
    // A switch built again (a new game scene) still switches with its first tap.
    engine::Scene next{"Lang", nullptr, 1};
    // The third tap left english. A new switch that went by its own tap count would choose english
    // again, as the first one did; chinese shows that the choice follows the shared version.
    auto* again = next.CreateNode("Lang")->AddComponent<game::SwitchLanguage>();
    next.Begin();
    again->OnButtonClick();
    EXPECT_EQ(Language::version, LanguageEnum::chinese);
    EXPECT_EQ(Language::Choose("Tired", "疲劳"), "疲劳");
}

TEST(GameSetting, OnAPhoneASettingsButtonCutOffOnTheLeftIsPulledIntoView) {
    engine::Scene scene{"Phone", nullptr, 1};
    auto* camera = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
    camera->position = {20.5f, 0.0f};
    camera->orthographicSize = 18.0f;
    // Taking orthographicSize as half the view's height, half the width is 18 * 1080 / 2340, about
    // 8.3, so the left edge lies near 20.5 - 8.3 = 12.2 and a button at x = 0 is out of view.
    camera->screenSize = {1080.0f, 2340.0f};
    engine::Canvas* world = engine::Canvas::Create(scene, "World", engine::RenderMode::WorldSpace);
    engine::Node* settingNode = world->node->CreateChild("SettingButton");
    engine::Node* noteNode = world->node->CreateChild("NoteButton");
    settingNode->rect.SetWorldPosition({0.0f, 5.0f});  // far left of an upright phone's view
    noteNode->rect.anchoredPosition = {100.0f, 40.0f};
    auto* setting = scene.CreateNode("Setting")->AddComponent<GameSetting>();
    setting->settingButton = settingNode->AddComponent<engine::Button>();
    setting->noteButton = noteNode->AddComponent<engine::Button>();
    setting->cameraTransform = camera;
    setting->IsMobile = true;
    // The camera and the mobile flag are set before this, because the positions are checked with
    // no tick after it.
    scene.Begin();

    const float left = camera->ViewportToWorld({0.0f, 0.0f}).x;
    // Guards the set-up: with the edge at or left of 0 the button would already be in view and the
    // test would prove nothing.
    ASSERT_GT(left, 0.0f);
    EXPECT_NEAR(settingNode->rect.WorldPosition().x, left, 1e-3f);
    EXPECT_NEAR(settingNode->rect.WorldPosition().y, 5.0f, 1e-3f);  // its height kept
    // The note button gives up its own x of 100 and lines up 20 to the left of the moved button,
    // but keeps its height.
    EXPECT_FLOAT_EQ(noteNode->rect.anchoredPosition.x, settingNode->rect.anchoredPosition.x - 20.0f);
    EXPECT_FLOAT_EQ(noteNode->rect.anchoredPosition.y, 40.0f);
}
