/*
 * Checks the arrow button that flings a travel panel between its two ends. Each tap flips the
 * direction, swaps the arrow's sprite, plays a sound and sets the ScrollRect's velocity, which
 * then moves the content as the scene ticks. The speed is the content's height times 2 toward the
 * cards or times 3 back to the map, times an optional factor. Normalized position 1 is the map at
 * the top and 0 the cards at the bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/ScrollUpDown.h"
#include "tests/game/core/TestSound.h"

namespace {

using Names = std::vector<std::string>;

// A 400 × 500 travel panel over a 2000-high content (map above, cards below) and the
// arrow button beside it.
class ScrollUpDownTest : public ::testing::Test {
protected:
    // Recorder, scene and event system are declared in the order they need each other, since
    // events is built from scene.
    game_test::TestSound sound;
    engine::Scene scene{"Scroll", nullptr, 1};
    engine::EventSystem* events = scene.AddHook<engine::EventSystem>();
    engine::ScrollRect* sr = nullptr;
    engine::Image* arrow = nullptr;
    engine::Button* button = nullptr;
    game::ScrollUpDown* flinger = nullptr;

    void SetUp() override {
        sound.Attach(scene, {"LabelChose", "LabelNotChose", "ButtonClick"});
        engine::Canvas* canvas = engine::Canvas::Create(scene, "Screen", engine::RenderMode::ScreenSpace);
        engine::Node* view = canvas->node->CreateChild("Travel");
        view->rect.sizeDelta = {400, 500};
        view->AddComponent<engine::Image>();
        sr = view->AddComponent<engine::ScrollRect>();
        engine::Node* content = view->CreateChild("Content");
        // Anchor and pivot both sit at the top, so the content hangs down from the panel's upper
        // edge and starts at position 1.
        content->rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content->rect.pivot = {0.5f, 1.0f};
        content->rect.sizeDelta = {400, 2000};
        sr->content = content;

        engine::Node* b = canvas->node->CreateChild("ArrowButton");
        b->rect.anchoredPosition = {300, 0};
        b->rect.sizeDelta = {80, 80};
        arrow = b->AddComponent<engine::Image>();
        button = b->AddComponent<engine::Button>();
        button->targetGraphic = arrow;

        flinger = scene.CreateNode("Flinger")->AddComponent<game::ScrollUpDown>();
        flinger->sr = sr;
        flinger->scrollContent = content;
        // The sprite names the way the next tap goes: the up sprite shows while GetIsUp is false,
        // the down sprite while it is true.
        flinger->up = "arrow_up";
        flinger->down = "arrow_down";
        flinger->image = arrow;
        flinger->scrollButton = button;
        // Begin puts the first sprite on the arrow, so the names and image are set before it.
        scene.Begin();
    }
    void TearDown() override { game::AudioManager::instance = nullptr; }
};

TEST_F(ScrollUpDownTest, ArrowAlternatesDirectionSoundAndFlingSpeed) {
    EXPECT_EQ(arrow->sprite, "arrow_up");
    EXPECT_EQ(sr->verticalNormalizedPosition(), 1.0f);

    ASSERT_TRUE(events->Tap(button->node).ok());
    EXPECT_EQ(sound.Played(), Names{"LabelChose"});
    EXPECT_TRUE(flinger->GetIsUp());
    EXPECT_EQ(arrow->sprite, "arrow_down");
    // Twice the content's height per second toward the cards, from just off the top end.
    EXPECT_EQ(sr->velocity, (engine::Vector2{0.0f, 4000.0f}));
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.9999f, 1e-5f);
    // The button does not stay the selected control.
    EXPECT_EQ(events->selected(), nullptr);

    // At full speed 0.05 s covers 200 of the 1500 units of travel (2000 less the 500 in view), so
    // the view stays well clear of the other end.
    scene.Tick(0.05f);
    EXPECT_LT(sr->verticalNormalizedPosition(), 0.9999f) << "the view moves toward the cards";

    ASSERT_TRUE(events->Tap(button->node).ok());
    EXPECT_EQ(sound.Played(), Names{"LabelNotChose"});
    EXPECT_FALSE(flinger->GetIsUp());
    EXPECT_EQ(arrow->sprite, "arrow_up");
    EXPECT_EQ(sr->velocity, (engine::Vector2{0.0f, -6000.0f}));  // three times, back to the map

    ASSERT_TRUE(events->Tap(button->node).ok());
    EXPECT_EQ(sound.Played(), Names{"LabelChose"});
    EXPECT_EQ(sr->velocity.y, 4000.0f);
}

TEST_F(ScrollUpDownTest, FlingsFromTheBottomEndAndScaleWithTheGivenSpeed) {
    // Jumps straight to just off the bottom end, without a sound, and leaves the arrow as if flung
    // toward the cards.
    flinger->UpToTop();
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.0001f, 1e-5f);
    EXPECT_EQ(arrow->sprite, "arrow_down");
    EXPECT_TRUE(flinger->GetIsUp());
    EXPECT_TRUE(sound.Played().empty());

    sr->SetVerticalNormalizedPosition(0.0f);
    // From exactly 0 the view is first nudged to 0.0001, then gets -3 × 2000 × 0.5 = -3000.
    flinger->SetVelocityDirection(false, 0.5f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.0001f, 1e-5f);
    EXPECT_EQ(sr->velocity.y, -3000.0f);
    EXPECT_FALSE(flinger->GetIsUp());

    // The stone-charge shortcut plays its click and resets the speed; the silent one too.
    flinger->OnStoneChargeClick();
    EXPECT_EQ(sound.Played(), Names{"ButtonClick"});
    EXPECT_EQ(sr->velocity.y, 4000.0f);
    // A factor of 2 gives -3 × 2000 × 2 = -12000; the next call must go back to plain 4000 and not
    // carry the factor over.
    flinger->SetVelocityDirection(false, 2.0f);
    EXPECT_EQ(sr->velocity.y, -12000.0f);
    flinger->VelocityToTop();
    EXPECT_TRUE(sound.Played().empty());
    EXPECT_EQ(sr->velocity.y, 4000.0f);
    EXPECT_TRUE(flinger->GetIsUp());
}

}  // namespace
