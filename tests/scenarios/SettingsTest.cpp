// The settings page as a player uses it in the real scene: the two switches, a volume
// dragged along its track and another tapped, the language switch, and all of it kept
// through a save and a load.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/DefaultStore.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/feedback/AudioManager.h"
#include "game/persistence/SaveData.h"
#include "game/scene/GameStateHolder.h"
#include "game/core/StatusManager.h"
#include "game/views/GameSetting.h"
#include "game/ui/Language.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/FoundInScene.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

const std::string kPage = "Phone/Screen/Pages/SettingPage/";

// The screen pixel at a fraction of the way along a node's rectangle, at its middle.
engine::Vector2 Along(engine::Scene& scene, const std::string& path, float t) {
    engine::Node* node = scene.Find(path);
    const engine::Vector2 lo = node->rect.LocalMin();
    const engine::Vector2 size = node->rect.Size();
    engine::Vector2 pixel;
    EXPECT_TRUE(engine::Canvas::LocalToScreen(node, {lo.x + size.x * t, lo.y + size.y * 0.5f},
                                              engine::Camera::Main(scene), pixel));
    return pixel;
}

}  // namespace

TEST(Settings, SwitchesAndSlidersActAsShownAndComeBackWithASave) {
    const storetest::TempDirectory folder;
    World game(1, false, {folder.Path().string(), false});
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SettingButton"), "");
    game.Run("seconds 0.5");
    json s = game.State();
    EXPECT_FALSE(s["naturalPass"].get<bool>());  // time stands while the page is open
    const int opened = Now(s);

    // Time passing off: the tick goes, and the clock stays stopped after closing.
    ASSERT_EQ(game.Tap(kPage + "TimeSwitch"), "");
    EXPECT_FALSE(game.Active(kPage + "TimeSwitch/Check"));
    // Status checks off, at once.
    ASSERT_EQ(game.Tap(kPage + "StatueSwitch"), "");
    EXPECT_FALSE(game.State()["settings"]["statusCheck"].get<bool>());

    // The music volume dragged from a fifth of the track to four fifths.
    engine::Scene& scene = *game.director.current();
    engine::EventSystem* events = engine::EventSystem::Of(scene);
    const std::string slider = kPage + "MusicSlider";
    events->PointerDown(Along(scene, slider, 0.2f));
    game.Run("frames 1");
    EXPECT_NEAR(game.State()["settings"]["music"].get<float>(), 0.2f, 0.02f);
    events->PointerMove(Along(scene, slider, 0.5f));
    game.Run("frames 1");
    events->PointerMove(Along(scene, slider, 0.8f));
    events->PointerUp(Along(scene, slider, 0.8f));
    game.Run("frames 1");
    s = game.State();
    EXPECT_NEAR(s["settings"]["music"].get<float>(), 0.8f, 0.02f);
    EXPECT_NEAR(game::AudioManager::instance->audioSource->volume, 0.8f, 0.02f);  // applied as it moves
    // The effects volume tapped at its middle.
    ASSERT_EQ(game.Tap(kPage + "EffectSlider"), "");
    EXPECT_NEAR(game.State()["settings"]["effects"].get<float>(), 0.5f, 0.02f);

    // Each tap of the language switch gives the other language.
    ASSERT_EQ(game.Tap(kPage + "LanguageButton"), "");
    EXPECT_EQ(game::Language::version, game::LanguageEnum::english);
    EXPECT_EQ(game.Run("tree " + kPage + "LanguageButton/Label")["tree"]["text"], "状态用语：English");
    ASSERT_EQ(game.Tap(kPage + "LanguageButton"), "");
    EXPECT_EQ(game::Language::version, game::LanguageEnum::chinese);

    ASSERT_EQ(game.Tap(kPage + "CloseButton"), "");
    game.Run("seconds 2");
    s = game.State();
    EXPECT_FALSE(s["naturalPass"].get<bool>());
    EXPECT_EQ(Now(s), opened);

    // Saved into a slot and loaded back: the game has the same settings from the start.
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap("Phone/Screen/Pages/SavePage/Slots/Slot_Save1"), "");
    ASSERT_EQ(game.Tap("Phone/Screen/Pages/SavePage/Slots/Slot_Save1/SaveButton"), "");
    ASSERT_EQ(game.Tap("Phone/Screen/Pages/SavePage/Slots/Slot_Save1/LoadButton"), "");
    game.Run("frames 2");
    s = game.State();
    EXPECT_FALSE(s["naturalPass"].get<bool>());
    EXPECT_FALSE(s["settings"]["naturalPass"].get<bool>());
    EXPECT_FALSE(s["settings"]["statusCheck"].get<bool>());
    EXPECT_NEAR(s["settings"]["music"].get<float>(), 0.8f, 0.02f);
    EXPECT_NEAR(game::AudioManager::instance->audioSource->volume, 0.8f, 0.02f);
    EXPECT_FALSE(game.Active(kPage + "TimeSwitch/Check"));
}

// A loaded game's settings reach the settings page through the game state alone: the save
// manager restores them into the state, and the page, its ticks and sliders, the sound
// player and the status check all show what the state holds.
TEST(Settings, ALoadedRecordsSettingsAreWhatThePageShows) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    r.statues = {180.0f, 22.0f, 70.0f, 65.0f};
    r._cTime = game::ClockTime(0, 10, 0);
    r.NextForceSleepTime = game::ClockTime(1, 2, 0);
    r.weatherList.assign(35, game::WeatherType::sunny);
    r.IsTimeNaturalPass = false;
    r.IsCheckStatueBeforeAction = false;
    r.BGMvolume = 0.2f;
    r.sfxVolume = 0.7f;
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.store->SetString("AutoSave", r.ToJson()));
    }

    World game(1, false, {dir, true});
    engine::Scene& scene = *game.director.current();
    const game::Settings& held = foundinscene::Found<game::GameStateHolder>(scene).state.settings;
    EXPECT_FALSE(held.naturalPass);
    EXPECT_FALSE(held.checkBeforeAction);
    EXPECT_FLOAT_EQ(held.musicVolume, 0.2f);
    EXPECT_FLOAT_EQ(held.effectsVolume, 0.7f);

    const json s = game.State();
    EXPECT_FALSE(s["naturalPass"].get<bool>());
    EXPECT_FALSE(s["settings"]["naturalPass"].get<bool>());
    EXPECT_FALSE(s["settings"]["statusCheck"].get<bool>());
    EXPECT_FLOAT_EQ(s["settings"]["music"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(s["settings"]["effects"].get<float>(), 0.7f);
    EXPECT_FALSE(game.Active(kPage + "TimeSwitch/Check"));
    EXPECT_FALSE(game.Active(kPage + "StatueSwitch/Check"));
    EXPECT_FLOAT_EQ(scene.Find(kPage + "MusicSlider")->GetComponent<engine::Slider>()->value(), 0.2f);
    EXPECT_FLOAT_EQ(scene.Find(kPage + "EffectSlider")->GetComponent<engine::Slider>()->value(), 0.7f);
    EXPECT_FLOAT_EQ(game::AudioManager::instance->audioSource->volume, 0.2f);
    EXPECT_FLOAT_EQ(game::AudioManager::instance->sfxVolume, 0.7f);

    // The page changes the same settings: the status check turned back on is the state's.
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SettingButton"), "");
    game.Run("seconds 0.5");
    ASSERT_EQ(game.Tap(kPage + "StatueSwitch"), "");
    EXPECT_TRUE(held.checkBeforeAction);
    EXPECT_TRUE(foundinscene::Found<game::StatusManager>(scene).IsCheckStatueBeforeAction());
}
