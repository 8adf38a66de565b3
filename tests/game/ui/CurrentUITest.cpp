/*
 * Drives the page switcher with taps and fixed frames, checking that it admits one page at a time
 * and that the quit button appears, fades and acts in step with that page. A tap on an app button
 * starts the opening, five frames of 1/16 s finish it, and a tap on quit starts the way back.
 * Played() empties the sound log as it returns it, so a bare call discards what came before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/ui/PageFixture.h"

namespace {

using game_test::Page;
using game_test::PageScene;
using Names = std::vector<std::string>;

using CurrentUITest = PageScene;

TEST_F(CurrentUITest, QuitButtonIsHiddenUntilThePageHasLandedThenFadesOutOnQuit) {
    const engine::Color quitColor{0.2f, 0.3f, 0.4f, 1.0f};
    quitImage->color = quitColor;
    Page weather = MakePage("Weather", {-150, -420});
    scene.Begin();
    // Begin takes the alpha to 0 but keeps the red, green and blue that were set before it.
    EXPECT_EQ(quitImage->color, quitColor.WithAlpha(0.0f));
    EXPECT_FALSE(events->Tap(quit->node).ok());

    ASSERT_TRUE(events->Tap(weather.button->node).ok());
    Frames(4);  // 0.25 s: the page is still on its way
    EXPECT_EQ(quitImage->color.a, 0.0f);
    EXPECT_FALSE(quit->interactable);
    EXPECT_FALSE(weather.cg->blocksRaycasts);
    Frames(1);  // 0.3125 s: page and quit button arrive in the same frame
    EXPECT_EQ(quitImage->color, quitColor);
    EXPECT_TRUE(quit->interactable);
    EXPECT_TRUE(weather.cg->blocksRaycasts);
    EXPECT_TRUE(switcher->GetIsShow());

    ASSERT_TRUE(events->Tap(quit->node).ok());
    EXPECT_FALSE(switcher->GetIsShow());
    // The fade counts the tap's own frame: 1 − √(t / 0.3) from t = 1/16.
    float t = kDt;
    // The steps at t = 0.0625, 0.125, 0.1875 and 0.25 give alphas of about 0.54, 0.35, 0.21 and
    // 0.09.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_NEAR(quitImage->color.a, 1.0f - std::sqrt(t / 0.3f), 1e-5f) << frame;
        EXPECT_EQ(quitImage->color.WithAlpha(1.0f), quitColor);
        EXPECT_TRUE(quit->interactable);
        Frames(1);
        t += kDt;
    }
    EXPECT_EQ(quitImage->color.a, 0.0f);  // the overshooting frame
    // Alpha is already 0 here; the button is checked as no longer interactable after one more
    // frame.
    Frames(1);
    EXPECT_EQ(quitImage->color, quitColor.WithAlpha(0.0f));
    EXPECT_FALSE(quit->interactable);
    EXPECT_FALSE(weather.canvas->enabled);
}

TEST_F(CurrentUITest, OnlyOnePageOpensAtATime) {
    Page weather = MakePage("Weather", {-150, -420});
    Page health = MakePage("Health", {0, -420});
    scene.Begin();
    ASSERT_TRUE(events->Tap(weather.button->node).ok());
    Frames(5);
    Played();

    // The other app's button (under the open page, so called as its tap would be).
    health.sui->OnButtonClick();
    // A refused click still plays its sound; just the opening is held back.
    EXPECT_EQ(Played(), Names{"EnterA"});
    EXPECT_FALSE(health.canvas->enabled);
    EXPECT_EQ(switcher->GetEnabledUI(), weather.sui);
    Frames(5);
    EXPECT_FALSE(health.canvas->enabled);

    // Quit closes the one that is open; then the other may open.
    ASSERT_TRUE(events->Tap(quit->node).ok());
    Frames(5);
    EXPECT_FALSE(weather.canvas->enabled);
    ASSERT_TRUE(events->Tap(health.button->node).ok());
    Frames(5);
    EXPECT_TRUE(health.canvas->enabled);
    EXPECT_EQ(health.cg->alpha, 1.0f);
    EXPECT_EQ(switcher->GetEnabledUI(), health.sui);
}

TEST_F(CurrentUITest, QuitDoesNothingWhileADrawPanelHoldsTheButton) {
    Page game = MakePage("Game", {150, -420});
    scene.Begin();
    ASSERT_TRUE(events->Tap(game.button->node).ok());
    Frames(5);
    Played();

    // The button still accepts the tap while held, but the quit has no effect: no sound, no
    // closing, no fade.
    switcher->DrawCardDisabledUI();
    ASSERT_TRUE(events->Tap(quit->node).ok());
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(switcher->GetIsShow());
    Frames(5);
    EXPECT_TRUE(game.canvas->enabled);
    EXPECT_EQ(quitImage->color.a, 1.0f);

    // Handing the page back lets the next quit close it again.
    switcher->DrawCardResetEnabledUI(game.sui);
    ASSERT_TRUE(events->Tap(quit->node).ok());
    EXPECT_EQ(Played(), Names{"Quit"});
    Frames(5);
    EXPECT_FALSE(game.canvas->enabled);
}

}  // namespace
