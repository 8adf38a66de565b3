/*
 * Checks how a page grows out of its button and shrinks back into it, frame by frame. One factor k
 * drives alpha, position and scale together: √(t / 0.3) on the way in and √(1 - t / 0.3) on the
 * way out. The page takes taps only once it has landed, and its canvas goes off only when the
 * closing has ended. The show and hide events are raised by the first step of each animation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/ui/PageFixture.h"

namespace {

using game_test::Page;
using game_test::PageScene;
using Names = std::vector<std::string>;

using SwitchUITest = PageScene;

// The open and close curves at a few frames, with dt = 1/16 s and the default 0.3 s.
TEST_F(SwitchUITest, OpensOutOfItsButtonAlongTheSquareRootCurveAndLandsExactly) {
    Page weather = MakePage("Weather", {-150, -420});
    weather.panel->rect.localScale = {0.9f, 0.9f};  // the page's own scale is kept
    scene.Begin();
    // Both end points are read before the first tap, since the panel moves once the page opens.
    const engine::Vector2 home = weather.sui->OpenPosition();
    const engine::Vector2 p0 = weather.button->node->rect.WorldPosition();
    EXPECT_FALSE(weather.canvas->enabled);

    ASSERT_TRUE(events->Tap(weather.button->node).ok());
    EXPECT_EQ(Played(), Names{"EnterA"});
    // First step at once: at the button, barely visible.
    EXPECT_TRUE(weather.canvas->enabled);
    EXPECT_TRUE(weather.cg->interactable);
    EXPECT_FALSE(weather.cg->blocksRaycasts);
    // The tap itself makes a first step at t = 0.0001, where k is about 0.018, so the page is on
    // but hardly visible. One frame later t = 0.0626 and k is about 0.46.
    float t = 0.0001f;
    for (int frame = 0; frame < 5; ++frame) {
        const float k = std::sqrt(t / 0.3f);
        EXPECT_NEAR(weather.cg->alpha, k, 1e-5f) << frame;
        EXPECT_VEC_NEAR(weather.panel->rect.WorldPosition(), p0.x + (home.x - p0.x) * k, p0.y + (home.y - p0.y) * k);
        EXPECT_NEAR(weather.panel->rect.localScale.x, 0.9f * k, 1e-5f);
        // No taps while on the way.
        EXPECT_FALSE(events->Tap(weather.inner->node).ok()) << frame;
        Frames(1);
        t += kDt;
    }
    // 0.0001 + 5/16 > 0.3: landed, with the exact end values.
    EXPECT_EQ(weather.cg->alpha, 1.0f);
    // Compared without a tolerance: the landing must set the end values themselves, not the last
    // point of the curve.
    EXPECT_EQ(weather.panel->rect.WorldPosition(), home);
    EXPECT_EQ(weather.panel->rect.localScale, (engine::Vector2{0.9f, 0.9f}));
    EXPECT_TRUE(weather.cg->blocksRaycasts);
    EXPECT_TRUE(events->Tap(weather.inner->node).ok());
}

TEST_F(SwitchUITest, ClosesBackIntoItsButtonAndSwitchesItsCanvasOff) {
    Page weather = MakePage("Weather", {-150, -420});
    scene.Begin();
    const engine::Vector2 home = weather.sui->OpenPosition();
    const engine::Vector2 p0 = weather.button->node->rect.WorldPosition();
    ASSERT_TRUE(events->Tap(weather.button->node).ok());
    Frames(5);
    Played();

    ASSERT_TRUE(events->Tap(quit->node).ok());
    EXPECT_EQ(Played(), Names{"Quit"});
    EXPECT_FALSE(weather.cg->blocksRaycasts);
    // Closing starts at t = 0 with k = 1, so the tap's own frame still shows the full page; at t =
    // 0.25 k is about 0.41.
    float t = 0.0f;
    for (int frame = 0; frame < 5; ++frame) {
        const float k = std::sqrt(1.0f - t / 0.3f);
        EXPECT_NEAR(weather.cg->alpha, k, 1e-5f) << frame;
        EXPECT_VEC_NEAR(weather.panel->rect.WorldPosition(), p0.x + (home.x - p0.x) * k, p0.y + (home.y - p0.y) * k);
        EXPECT_NEAR(weather.panel->rect.localScale.y, k, 1e-5f);
        EXPECT_TRUE(weather.canvas->enabled);
        Frames(1);
        t += kDt;
    }
    EXPECT_EQ(weather.panel->rect.WorldPosition(), p0);
    // The closed scale stops at 0.0001 instead of zero. The reopening below still lands at 1, so
    // the open scale must not be taken from the shrunken panel.
    EXPECT_EQ(weather.panel->rect.localScale, (engine::Vector2{0.0001f, 0.0001f}));
    EXPECT_EQ(weather.cg->alpha, 0.0f);
    EXPECT_FALSE(weather.cg->interactable);
    EXPECT_FALSE(weather.canvas->enabled);

    // And it opens again from the button, to the same place.
    ASSERT_TRUE(events->Tap(weather.button->node).ok());
    Frames(5);
    EXPECT_EQ(weather.panel->rect.WorldPosition(), home);
    EXPECT_EQ(weather.panel->rect.localScale, (engine::Vector2{1.0f, 1.0f}));
}

TEST_F(SwitchUITest, ShowAndHideEventsComeWithTheFirstStepAndCarryTheDuration) {
    Page weather = MakePage("Weather", {-150, -420});
    // A duration other than the default shows that the events carry the switcher's appearTime.
    switcher->appearTime = 0.5f;
    std::vector<std::string> log;
    // The handlers hold log and weather by reference, so nothing may raise these events after the
    // test body ends.
    weather.sui->UIShowEvent.Add([&](float s) {
        // Raised after the first step: the canvas is already on.
        log.push_back("show " + std::to_string(s) + (weather.canvas->enabled ? " on" : " off"));
    });
    weather.sui->UIUnShowEvent.Add([&](float s) { log.push_back("hide " + std::to_string(s)); });
    scene.Begin();

    ASSERT_TRUE(events->Tap(weather.button->node).ok());
    EXPECT_EQ(log, Names{"show 0.500000 on"});
    // Eight frames are exactly 0.5 s, and the first step's 0.0001 takes the opening past its end.
    Frames(8);
    ASSERT_TRUE(events->Tap(quit->node).ok());
    EXPECT_EQ(log, (Names{"show 0.500000 on", "hide 0.500000"}));
}

}  // namespace
