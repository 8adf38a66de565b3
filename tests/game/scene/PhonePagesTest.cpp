#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/FaintManager.h"
#include "game/core/StatueManager.h"
#include "game/persistence/GetSaveBeforeLoad.h"
#include "game/phone/MessageManager.h"
#include "game/scene/PhonePages.h"
#include "game/ui/CurrentUI.h"
#include "game/ui/HealthFigures.h"
#include "game/ui/SwitchUI.h"
#include "game/ui/healthPage.h"
#include "game/world/SetWeather.h"
#include "tests/game/core/TestSound.h"

namespace {

using game::PhonePages;

// The phone as the game scene makes it: a world canvas with the frame, and the screen
// inset by the bezel; a second world canvas beside it for the landscape health page.
class PhonePagesTest : public ::testing::Test {
protected:
    engine::DeviceFacts savedFacts = engine::Device::Current();
    bool savedMobile = game::GetSaveBeforeLoad::IsMobile;
    game_test::TestSound sound;
    engine::Scene scene{"Game", nullptr, 3};
    engine::EventSystem* events = scene.AddHook<engine::EventSystem>();
    game::StatueManager* sm = nullptr;
    game::FaintManager* faint = nullptr;
    engine::Node* screen = nullptr;
    engine::Node* side = nullptr;
    game::PhonePagesBuilt built;
    std::vector<std::string> problems;

    void TearDown() override {
        engine::Device::Set(savedFacts);
        game::GetSaveBeforeLoad::IsMobile = savedMobile;
        game::AudioManager::instance = nullptr;
        game::MessageManager::instance = nullptr;
    }

    void Build(const char* profile, bool mobile) {
        ASSERT_TRUE(engine::Device::UseProfile(profile));
        game::GetSaveBeforeLoad::IsMobile = mobile;
        sound.Attach(scene, {"EnterA", "Quit", "Summer", "Rainy"});
        scene.CreateNode("Feed")->AddComponent<game::MessageManager>();
        auto* cam = scene.CreateNode("MainCamera")->AddComponent<engine::Camera>();
        const auto& d = engine::Device::Current();
        cam->screenSize = {static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
        cam->position = {d.screenHeight > d.screenWidth ? 20.5f : 11.2f, 0.0f};
        cam->orthographicSize = d.screenHeight > d.screenWidth ? 18.0f : 19.0f;

        engine::Node* systems = scene.CreateNode("Systems");
        sm = systems->AddComponent<game::StatueManager>();
        faint = systems->AddComponent<game::FaintManager>();
        sm->faintManager = faint;
        faint->statueManager = sm;

        engine::Canvas* phone = engine::Canvas::Create(scene, "Phone", engine::RenderMode::WorldSpace);
        phone->node->rect.anchoredPosition = {20.5f, 0.0f};
        phone->node->rect.sizeDelta = {36.0f * 9.0f / 19.5f * engine::kPixelsPerWorldUnit,
                                       36.0f * engine::kPixelsPerWorldUnit};
        screen = phone->node->CreateChild("Screen");
        screen->rect.StretchToParent(14.0f);
        screen->CreateChild("Header");
        engine::Canvas* beside = engine::Canvas::Create(scene, "Side", engine::RenderMode::WorldSpace);
        beside->node->rect.anchoredPosition = {36.0f, 0.0f};
        beside->node->rect.sizeDelta = {460, 640};
        side = beside->node;

        game::PhonePagesSetup setup;
        setup.screen = screen;
        setup.landscapeHealthParent = side;
        setup.statueManager = sm;
        setup.faintManager = faint;
        setup.problems = &problems;
        built = PhonePages::Build(setup);
        scene.Begin();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(0.05f);
    }

    // Every label below a node: at least 20 canvas pixels, and single-line text that
    // fits its box.
    static void ExpectLegible(const engine::Node* node) {
        if (const auto* label = node->GetComponent<engine::Label>()) {
            EXPECT_GE(label->fontSize, 20.0f) << node->Path();
            if (!label->wrapping && !label->text.empty()) {
                const float width = label->PreferredSize(1.0e9f).x;
                EXPECT_LE(width, node->rect.Size().x + 0.5f) << node->Path() << " \"" << label->text << "\"";
            }
        }
        for (const auto& child : node->children()) ExpectLegible(child.get());
    }
};

TEST_F(PhonePagesTest, LandscapeHasTheWeatherAppAndTheHealthPageBesideThePhone) {
    Build("desktop", false);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_NE(scene.Find("Phone/Screen/Apps/WeatherButton"), nullptr);
    ASSERT_NE(scene.Find("Phone/Screen/QuitButton"), nullptr);
    ASSERT_NE(scene.Find("Phone/Screen/Pages/WeatherPage"), nullptr);
    ASSERT_NE(scene.Find("Side/HealthPage"), nullptr);
    // The page stack and the quit button are drawn over everything else on the screen.
    const auto& children = screen->children();
    EXPECT_EQ(children[children.size() - 2]->name, "Pages");
    EXPECT_EQ(children.back()->name, "QuitButton");

    engine::Node* health = scene.Find("Phone/Screen/Apps/HealthButton");
    EXPECT_FALSE(health->activeSelf());
    EXPECT_EQ(events->Tap(health).error, "hidden");
    // The weather icon takes the first slot alone; the band is one row high.
    EXPECT_EQ(built.apps->rect.sizeDelta.y, PhonePages::kAppRowHeight);

    engine::Node* healthPage = scene.Find("Side/HealthPage");
    EXPECT_TRUE(engine::Canvas::IsShownByCanvases(healthPage));
    EXPECT_EQ(healthPage->rect.anchoredPosition, (engine::Vector2{14, 28}));
    Frames(1);
    EXPECT_EQ(scene.Find("Side/HealthPage/Card/Energy/Value")->GetComponent<engine::Label>()->text, "100 / 100");
    EXPECT_EQ(scene.Find("Side/HealthPage/Card/Bedtime/Value")->GetComponent<engine::Label>()->text, "—");
    EXPECT_EQ(scene.Find("Side/HealthPage/Card/Faints/Value")->GetComponent<engine::Label>()->text, "0 次");
    ExpectLegible(healthPage);
}

TEST_F(PhonePagesTest, TheWeatherAppOpensAFilledPageAndTheQuitButtonClosesIt) {
    Build("desktop", false);
    engine::Node* button = scene.Find("Phone/Screen/Apps/WeatherButton");
    engine::Node* page = scene.Find("Phone/Screen/Pages/WeatherPage");
    engine::Node* quit = scene.Find("Phone/Screen/QuitButton");
    EXPECT_FALSE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_FALSE(events->Tap(quit).ok());

    sm->Set_cTime(game::ClockTime(0, 13, 0));
    ASSERT_TRUE(events->Tap(button).ok());
    Frames(7);
    EXPECT_TRUE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_EQ(page->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(built.currentUI->GetEnabledUI(), built.weatherPage);
    const std::string value = scene.Find("Phone/Screen/Pages/WeatherPage/Now/Value")->GetComponent<engine::Label>()->text;
    EXPECT_EQ(value.substr(value.size() - 2), "°");
    EXPECT_FALSE(scene.Find("Phone/Screen/Pages/WeatherPage/Now/Type")->GetComponent<engine::Label>()->text.empty());
    for (int i = 0; i < game::SetWeather::kCellCount; ++i) {
        const std::string cell = "Phone/Screen/Pages/WeatherPage/Forecast/Grid/Cell" + std::to_string(i);
        EXPECT_FALSE(scene.Find(cell + "/time")->GetComponent<engine::Label>()->text.empty()) << i;
        EXPECT_FALSE(scene.Find(cell + "/littleIcon")->GetComponent<engine::Image>()->sprite.empty()) << i;
    }
    EXPECT_EQ(scene.Find("Phone/Screen/Pages/WeatherPage/Forecast/Grid/Cell8/time")->GetComponent<engine::Label>()->text,
              "周一");
    ExpectLegible(page);

    // The quit button sits on top of the open page.
    ASSERT_TRUE(events->Tap(quit).ok());
    Frames(7);
    EXPECT_FALSE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_FALSE(events->Tap(quit).ok());
}

TEST_F(PhonePagesTest, OnAnUprightPhoneTheHealthPageIsAnAppWithItsCaption) {
    Build("phone", true);
    EXPECT_EQ(scene.Find("Side/HealthPage"), nullptr);
    engine::Node* weather = scene.Find("Phone/Screen/Apps/WeatherButton");
    engine::Node* health = scene.Find("Phone/Screen/Apps/HealthButton");
    engine::Node* page = scene.Find("Phone/Screen/Pages/HealthPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(health->activeSelf());
    EXPECT_EQ(health->FindChild("Caption")->GetComponent<engine::Label>()->text, "健康");
    // Side by side in one row, captions at the same height.
    EXPECT_EQ(health->rect.WorldPosition().y, weather->rect.WorldPosition().y);
    EXPECT_GT(health->rect.WorldPosition().x, weather->rect.WorldPosition().x);
    EXPECT_NEAR(health->FindChild("Caption")->rect.WorldPosition().y,
                weather->FindChild("Caption")->rect.WorldPosition().y, 1e-3f);
    EXPECT_FALSE(engine::Canvas::IsShownByCanvases(page));

    faint->faintNumber = 2;
    ASSERT_TRUE(events->Tap(health).ok());
    Frames(7);
    EXPECT_TRUE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_EQ(scene.Find("Phone/Screen/Pages/HealthPage/Card/Faints/Value")->GetComponent<engine::Label>()->text,
              "2 次");
    ExpectLegible(page);
    ExpectLegible(built.apps);

    // One page at a time: the weather app under the open page stays shut.
    built.weatherPage->OnButtonClick();
    Frames(7);
    EXPECT_FALSE(engine::Canvas::IsShownByCanvases(scene.Find("Phone/Screen/Pages/WeatherPage")));
}

}  // namespace
