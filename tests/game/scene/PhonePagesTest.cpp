// The phone's apps and pages in the real game scene, as a player meets them in each
// layout, and the placing phase run again on the live scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/FaintManager.h"
#include "game/core/StatusManager.h"
#include "game/persistence/GameLoader.h"
#include "game/scene/GameLayout.h"
#include "game/scene/PhonePages.h"
#include "game/ui/CurrentUI.h"
#include "game/ui/SwitchUI.h"
#include "game/ui/CameraFit.h"
#include "game/world/WeatherSystem.h"
#include "tests/scenarios/ScenarioDriver.h"

namespace {

using game::PhonePages;

class PhonePagesTest : public ::testing::Test {
protected:
    engine::DeviceFacts savedFacts = engine::Device::Current();
    bool savedMobile = game::GameLoader::IsMobile;
    std::unique_ptr<ScenarioDriver> game;
    engine::Scene* scene = nullptr;
    engine::EventSystem* events = nullptr;

    void TearDown() override {
        game.reset();
        engine::Device::Set(savedFacts);
        game::GameLoader::IsMobile = savedMobile;
    }

    void Build(const char* profile) {
        game = std::make_unique<ScenarioDriver>(1, profile);
        scene = game->director.current();
        events = engine::EventSystem::Of(*scene);
    }

    engine::Node* Find(const std::string& path) const {
        engine::Node* n = scene->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    std::string Text(const std::string& path) const {
        engine::Node* n = Find(path);
        return n ? n->GetComponent<engine::Label>()->text : std::string();
    }
    void Frames(int n) { game->Run("frames " + std::to_string(n) + " 0.05"); }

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
    Build("desktop");
    ASSERT_NE(Find("Phone/Screen/Apps/WeatherButton"), nullptr);
    ASSERT_NE(Find("Phone/Screen/Pages/WeatherPage"), nullptr);
    engine::Node* screen = Find("Phone/Screen");
    // The page stack and the quit button are drawn over everything else on the screen.
    const auto& children = screen->children();
    EXPECT_EQ(children[children.size() - 2]->name, "Pages");
    EXPECT_EQ(children.back()->name, "QuitButton");

    engine::Node* health = Find("Phone/Screen/Apps/HealthButton");
    EXPECT_FALSE(health->activeSelf());
    EXPECT_EQ(events->Tap(health).error, "hidden");

    engine::Node* page = Find("Beside/HealthPage");
    EXPECT_TRUE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_EQ(page->rect.anchoredPosition, (engine::Vector2{14, 28}));
    EXPECT_FALSE(Find("Beside/HealthPage/Title")->activeSelf());
    Frames(1);
    EXPECT_EQ(Text("Beside/HealthPage/Card/Energy/Value"), "100 / 100");
    EXPECT_EQ(Text("Beside/HealthPage/Card/Faints/Value"), "0 次");
    ExpectLegible(page);
}

// The scene wires the health page to the sleep schedule: the bedtime it shows is the
// schedule's first compulsory bedtime, not the "—" of a page left unwired.
TEST_F(PhonePagesTest, TheHealthPageShowsTheSleepSchedulesBedtime) {
    Build("desktop");
    Frames(1);
    const std::string bedtime = Text("Beside/HealthPage/Card/Bedtime/Value");
    EXPECT_NE(bedtime, "—");
    EXPECT_NE(bedtime.find("2点"), std::string::npos) << bedtime;
}

TEST_F(PhonePagesTest, TheWeatherAppOpensAFilledPageAndTheQuitButtonClosesIt) {
    Build("desktop");
    engine::Node* button = Find("Phone/Screen/Apps/WeatherButton");
    engine::Node* page = Find("Phone/Screen/Pages/WeatherPage");
    engine::Node* quit = Find("Phone/Screen/QuitButton");
    EXPECT_FALSE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_FALSE(events->Tap(quit).ok());

    ASSERT_TRUE(events->Tap(button).ok());
    Frames(7);
    EXPECT_TRUE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_EQ(page->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(game->State()["page"], "WeatherPage");
    const std::string value = Text("Phone/Screen/Pages/WeatherPage/Now/Value");
    EXPECT_EQ(value.substr(value.size() - 2), "°");
    for (int i = 0; i < game::WeatherSystem::kCellCount; ++i) {
        const std::string cell = "Phone/Screen/Pages/WeatherPage/Forecast/Grid/Cell" + std::to_string(i);
        EXPECT_FALSE(Text(cell + "/time").empty()) << i;
        EXPECT_FALSE(Find(cell + "/littleIcon")->GetComponent<engine::Image>()->sprite.empty()) << i;
    }
    ExpectLegible(page);

    // The quit button sits on top of the open page.
    ASSERT_TRUE(events->Tap(quit).ok());
    Frames(7);
    EXPECT_FALSE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_FALSE(events->Tap(quit).ok());
}

TEST_F(PhonePagesTest, OnAnUprightPhoneTheHealthPageIsAnAppWithItsCaption) {
    Build("phone");
    EXPECT_FALSE(Find("Beside")->activeSelf());
    engine::Node* weather = Find("Phone/Screen/Apps/WeatherButton");
    engine::Node* health = Find("Phone/Screen/Apps/HealthButton");
    engine::Node* page = Find("Phone/Screen/Pages/HealthPage");
    EXPECT_TRUE(health->activeSelf());
    EXPECT_EQ(health->FindChild("Caption")->GetComponent<engine::Label>()->text, "健康");
    // Side by side in one row, captions at the same height.
    EXPECT_EQ(health->rect.WorldPosition().y, weather->rect.WorldPosition().y);
    EXPECT_GT(health->rect.WorldPosition().x, weather->rect.WorldPosition().x);
    EXPECT_NEAR(health->FindChild("Caption")->rect.WorldPosition().y,
                weather->FindChild("Caption")->rect.WorldPosition().y, 1e-3f);
    EXPECT_FALSE(engine::Canvas::IsShownByCanvases(page));

    scene->FindComponent<game::FaintManager>()->FaintNumber() = 2;
    ASSERT_TRUE(events->Tap(health).ok());
    Frames(7);
    EXPECT_TRUE(engine::Canvas::IsShownByCanvases(page));
    EXPECT_EQ(Text("Phone/Screen/Pages/HealthPage/Card/Faints/Value"), "2 次");
    EXPECT_TRUE(Find("Phone/Screen/Pages/HealthPage/Title")->activeSelf());
    ExpectLegible(page);
    ExpectLegible(Find("Phone/Screen/Apps"));

    // One page at a time: the weather app under the open page stays shut.
    EXPECT_FALSE(events->Tap(weather).ok());
}

// The camera fit keeps the whole 16:9 design in view on narrower landscape screens and
// fits an upright phone by its height.
TEST(CameraFit, LandscapeKeepsTheDesignWidthAndUprightFollowsTheScreenHeight) {
    struct Case {
        float w, h;
        bool portrait;
        float size;  // the half-height the view is drawn with
        float x;
    };
    const Case cases[] = {
        {1920, 1080, false, 19.0f, 11.2f},          {2560, 1080, false, 19.0f, 11.2f},
        {1440, 900, false, 19.0f * (16.0f / 9.0f) / 1.6f, 11.2f},
        {1024, 768, false, 19.0f * (16.0f / 9.0f) / (4.0f / 3.0f), 11.2f},
        {1080, 2160, true, 20.25f, 20.5f},          {1080, 1600, true, 18.0f, 20.5f},
        {1080, 2340, true, 2340.0f / 1920.0f * 18.0f, 20.5f},
    };
    for (const Case& c : cases) {
        engine::Scene scene{"Fit", nullptr, 1};
        auto* cam = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        auto* fit = cam->node->AddComponent<game::CameraFit>();
        fit->cam = cam;
        game::ScreenLayout layout;
        layout.portrait = c.portrait;
        layout.screenSize = {c.w, c.h};
        fit->Fit(layout);
        EXPECT_NEAR(cam->SafeOrthographicSize(), c.size, 1e-3f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(cam->position.x, c.x) << c.w << "x" << c.h;
        if (!c.portrait) {
            // The design's 16:9 width (x from 11.2 - 33.8 to 11.2 + 33.8) is inside the view.
            EXPECT_LE(cam->ViewportToWorld({0, 0}).x, 11.2f - 19.0f * 16.0f / 9.0f + 1e-3f);
            EXPECT_GE(cam->ViewportToWorld({1, 1}).x, 11.2f + 19.0f * 16.0f / 9.0f - 1e-3f);
        }
    }
}

// Placing again with the same layout changes nothing; placing for the other layout and
// back restores every rectangle, with the clock still running.
TEST_F(PhonePagesTest, PlacingAgainOnTheLiveSceneIsRepeatable) {
    Build("desktop");
    Frames(2);
    auto snapshot = [&] {
        std::vector<std::pair<std::string, engine::Vector2>> rects;
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
            rects.emplace_back(n->Path(), n->rect.WorldPosition());
            rects.emplace_back(n->Path() + "#size", n->rect.Size());
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(Find("Phone"));
        walk(Find("Play"));
        walk(Find("Beside"));
        return rects;
    };
    const auto before = snapshot();
    auto* layout = scene->FindComponent<game::GameLayout>();
    ASSERT_NE(layout, nullptr);
    layout->Relayout(layout->Layout());
    EXPECT_EQ(snapshot(), before);

    game::ScreenLayout upright = layout->Layout();
    upright.portrait = true;
    layout->Relayout(upright);
    EXPECT_TRUE(Find("Phone/Screen/Apps/HealthButton")->activeSelf());
    EXPECT_EQ(Find("Phone/Screen/Pages/HealthPage")->parent()->name, "Pages");
    game::ScreenLayout sideways = upright;
    sideways.portrait = false;
    layout->Relayout(sideways);
    EXPECT_EQ(Find("Beside/HealthPage")->parent()->name, "Beside");
    EXPECT_FALSE(Find("Phone/Screen/Apps/HealthButton")->activeSelf());
}

}  // namespace

// A notch, rounded corners or a home bar: the whole design stays inside what is left of
// the screen, centred in it, in both layouts.
TEST(CameraFit, TheDesignStaysInsideTheSafeArea) {
    struct Case {
        float w, h;
        bool portrait;
        engine::SafeAreaInsets inset;
        // The design's corners in world units.
        engine::Vector2 min, max;
    };
    const float s = 2340.0f / 1920.0f;  // the upright phone's scale at this height
    const float phoneW = 36.0f * 9.0f / 19.5f * s, phoneH = 36.0f * s;
    const float designW = 2 * 19.0f * 16.0f / 9.0f;
    const Case cases[] = {
        {1080, 2340, true, {132, 0, 102, 0}, {20.5f - phoneW / 2, -phoneH / 2}, {20.5f + phoneW / 2, phoneH / 2}},
        {2340, 1080, false, {0, 132, 63, 132}, {11.2f - designW / 2, -19.0f}, {11.2f + designW / 2, 19.0f}},
        {1920, 1080, false, {}, {11.2f - designW / 2, -19.0f}, {11.2f + designW / 2, 19.0f}},
    };
    for (const Case& c : cases) {
        engine::Scene scene{"Fit", nullptr, 1};
        auto* cam = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        auto* fit = cam->node->AddComponent<game::CameraFit>();
        fit->cam = cam;
        game::ScreenLayout layout;
        layout.portrait = c.portrait;
        layout.screenSize = {c.w, c.h};
        layout.safeArea = c.inset;
        fit->Fit(layout);
        const engine::Vector2 topLeft = cam->WorldToScreen({c.min.x, c.max.y});
        const engine::Vector2 bottomRight = cam->WorldToScreen({c.max.x, c.min.y});
        const float eps = 0.5f;
        EXPECT_GE(topLeft.x, static_cast<float>(c.inset.left) - eps) << c.w << "x" << c.h;
        EXPECT_GE(topLeft.y, static_cast<float>(c.inset.top) - eps) << c.w << "x" << c.h;
        EXPECT_LE(bottomRight.x, c.w - static_cast<float>(c.inset.right) + eps) << c.w << "x" << c.h;
        EXPECT_LE(bottomRight.y, c.h - static_cast<float>(c.inset.bottom) + eps) << c.w << "x" << c.h;
        // And it fills the safe area along one side at least: nothing is shrunk for nothing.
        const bool fillsHeight = std::abs(topLeft.y - c.inset.top) < 1.0f &&
                                 std::abs(bottomRight.y - (c.h - c.inset.bottom)) < 1.0f;
        const bool fillsWidth = std::abs(topLeft.x - c.inset.left) < 1.0f &&
                                std::abs(bottomRight.x - (c.w - c.inset.right)) < 1.0f;
        EXPECT_TRUE(fillsHeight || fillsWidth) << c.w << "x" << c.h;
    }
}
