/*
 * Builds the health page under a chosen device profile and checks the two forms it takes. In the
 * upright layout it is an app page that opens from its button to a centre point and closes again;
 * otherwise it stands permanently open and its button is hidden. Build must run first in each
 * test, since it sets the device, creates the nodes and starts the scene. The device facts and the
 * mobile flag are global, so they are saved with the fixture and put back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Device.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "game/persistence/GameLoader.h"
#include "game/ui/ScreenLayout.h"
#include "game/ui/HealthPanel.h"
#include "tests/game/ui/PageFixture.h"

namespace {

using game_test::PageScene;

class HealthPageTest : public PageScene {
protected:
    // Read when the fixture is constructed, before Build can change either value.
    engine::DeviceFacts savedFacts = engine::Device::Current();
    bool savedMobile = game::GameLoader::IsMobile;

    game::HealthPanel* page = nullptr;
    engine::Node* button = nullptr;
    engine::Node* panel = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* cg = nullptr;
    engine::Node* centre = nullptr;
    engine::Image* backdrop = nullptr;
    engine::RectMask* mask = nullptr;
    engine::Node* caption = nullptr;
    engine::Label* captionText = nullptr;

    void TearDown() override {
        engine::Device::Set(savedFacts);
        game::GameLoader::IsMobile = savedMobile;
        PageScene::TearDown();
    }

    // The device as the loader saw it, then the page as the game scene builds it.
    void Build(const char* profile, bool mobile) {
        // The profile has to be in place before ScreenLayout::Current() is read below, as that
        // decides both the page's upright flag and its parent.
        ASSERT_TRUE(engine::Device::UseProfile(profile));
        game::GameLoader::IsMobile = mobile;

        button = screen->FindChild("Apps")->CreateChild("HealthButton");
        button->rect.anchoredPosition = {0, -420};
        button->rect.sizeDelta = {120, 120};
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        page = button->AddComponent<game::HealthPanel>();
        page->upright = game::ScreenLayout::Current().portrait;
        caption = button->CreateChild("Caption");
        captionText = caption->AddComponent<engine::Label>();

        // Beside the phone in landscape, inside its screen on an upright phone.
        engine::Node* side = engine::Canvas::Create(scene, "Side", engine::RenderMode::WorldSpace)->node;
        panel = (game::ScreenLayout::Current().portrait ? screen->FindChild("Pages") : side)->CreateChild("HealthPage");
        panel->rect.SetAnchors({0, 0}, {0, 0});
        panel->rect.pivot = {0, 0};
        // Neither layout leaves the page here, so finding it at (14, 28) in the landscape test
        // proves that it was moved.
        panel->rect.anchoredPosition = {300, 300};
        panel->rect.sizeDelta = {400, 500};
        canvas = panel->AddComponent<engine::Canvas>();
        cg = panel->AddComponent<engine::CanvasGroup>();
        backdrop = panel->AddComponent<engine::Image>();
        mask = panel->AddComponent<engine::RectMask>();
        centre = screen->CreateChild("HealthCentre");
        centre->rect.anchoredPosition = {0, 60};

        page->currentUI = switcher;
        page->thisCanvas = canvas;
        page->cg = cg;
        page->panelRt = &panel->rect;
        page->centreTransform = &centre->rect;
        page->image = backdrop;
        page->rectMask = mask;
        page->replaceTransform = &caption->rect;
        page->replaceText = captionText;
        page->replaceStr = "健康";
        // Comes after all the wiring, because the tests check the resulting layout with no frame
        // in between.
        scene.Begin();
    }
};

TEST_F(HealthPageTest, OnAnUprightPhoneItIsAnAppPageAtTheCentreWithACaptionAboveItsButton) {
    Build("phone", true);
    ASSERT_TRUE(game::ScreenLayout::Current().portrait);
    EXPECT_FALSE(canvas->enabled);
    EXPECT_TRUE(backdrop->enabled);
    EXPECT_TRUE(mask->enabled);
    const engine::Vector2 b = button->rect.WorldPosition();
    // The caption started as a plain child of the button; the page lifts it 3 world units above
    // the button and fills in replaceStr.
    EXPECT_VEC_NEAR(caption->rect.WorldPosition(), b.x, b.y + 3.0f);
    EXPECT_EQ(captionText->text, "健康");
    const engine::Vector2 c = centre->rect.WorldPosition();
    EXPECT_VEC_NEAR(page->OpenPosition(), c.x, c.y);

    ASSERT_TRUE(events->Tap(button).ok());
    // The opening eases by a square root, and the tap already makes its first small step: k is
    // about 0.018, so the page sits 1.8% of the way from the button to the centre before any
    // frame.
    const float k = std::sqrt(0.0001f / 0.3f);
    EXPECT_VEC_NEAR(panel->rect.WorldPosition(), b.x + (c.x - b.x) * k, b.y + (c.y - b.y) * k);
    Frames(5);
    EXPECT_TRUE(canvas->enabled);
    // Compared exactly, since the finished opening must land on the target and not merely near it.
    EXPECT_EQ(panel->rect.WorldPosition(), page->OpenPosition());
    ASSERT_TRUE(events->Tap(quit->node).ok());
    Frames(5);
    EXPECT_FALSE(canvas->enabled);
}

struct Elsewhere {
    const char* profile;
    bool mobile;
};

// Adds the parameter to the same fixture, so each layout listed at the end runs through the same
// Build.
class HealthPageElsewhere : public HealthPageTest, public ::testing::WithParamInterface<Elsewhere> {};

TEST_P(HealthPageElsewhere, ItIsAlwaysShownAndItsButtonIsHidden) {
    Build(GetParam().profile, GetParam().mobile);
    EXPECT_FALSE(game::ScreenLayout::Current().portrait);
    EXPECT_EQ(panel->rect.anchoredPosition, (engine::Vector2{14.0f, 28.0f}));
    EXPECT_TRUE(canvas->enabled);
    // The backdrop and the mask are on only in the upright form.
    EXPECT_FALSE(backdrop->enabled);
    EXPECT_FALSE(mask->enabled);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(cg->alpha, 1.0f);
    EXPECT_TRUE(cg->blocksRaycasts);
    // With the button inactive a tap on it fails, so the page cannot be toggled that way.
    EXPECT_FALSE(events->Tap(button).ok());
}

// A computer and a phone held sideways. (A computer window taller than wide takes the
// upright layout, as a phone does: see ScreenLayout.)
INSTANTIATE_TEST_SUITE_P(Layouts, HealthPageElsewhere,
                         ::testing::Values(Elsewhere{"desktop", false}, Elsewhere{"phone-landscape", true}));

}  // namespace
