#include <gtest/gtest.h>

#include "game/ui/ClosedPageDeactivator.h"
#include "tests/game/ui/PageFixture.h"

using game_test::Page;
using game_test::PageScene;

class ClosedPageDeactivatorTest : public PageScene {};

// Asleep while closed, awake from the first step of the opening (so the zoom is seen),
// asleep again only once the close has switched the canvas off, and a page reopened
// while closing stays awake. Its components keep hearing taps only while it is open.
TEST_F(ClosedPageDeactivatorTest, SleepsOnlyWhileTheCanvasIsOff) {
    Page page = MakePage("Game", {0, -300});
    auto* sleep = page.button->node->AddComponent<game::ClosedPageDeactivator>();
    sleep->page = page.sui;
    sleep->body = page.panel;
    scene.Begin();
    Frames(1);
    EXPECT_FALSE(page.panel->activeSelf());

    page.sui->OnButtonClick();
    EXPECT_TRUE(page.panel->activeSelf());
    Frames(8);
    EXPECT_TRUE(page.canvas->enabled);

    page.sui->UnShowUI(0.3f);
    Frames(2);
    EXPECT_TRUE(page.panel->activeSelf());  // still shrinking into its button
    page.sui->ShowUI(0.3f);                 // back before the close ended
    Frames(12);
    EXPECT_TRUE(page.panel->activeSelf());

    page.sui->UnShowUI(0.3f);
    Frames(12);
    EXPECT_FALSE(page.canvas->enabled);
    EXPECT_FALSE(page.panel->activeSelf());
}
