#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/BasicShowPage.h"
#include "tests/game/ui/PageFixture.h"

namespace {

using game_test::PageScene;
using Names = std::vector<std::string>;

class BasicShowPageTest : public PageScene {
protected:
    game::BasicShowPage* panel = nullptr;
    engine::Node* panelNode = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Node* cardA = nullptr;
    engine::Node* cardB = nullptr;
    int shows = 0;
    int hides = 0;

    void SetUp() override {
        PageScene::SetUp();
        panelNode = screen->CreateChild("CardPanel");
        panelNode->rect.anchoredPosition = {0, 100};
        panelNode->rect.sizeDelta = {400, 600};
        panelNode->rect.localScale = {0.5f, 0.5f};  // the layout's scale is not the open one
        group = panelNode->AddComponent<engine::CanvasGroup>();
        panel = panelNode->AddComponent<game::BasicShowPage>();
        panel->canvasGroup = group;
        panel->SelectPnalePanel = &panelNode->rect;
        cardA = screen->CreateChild("CardA");
        cardA->rect.anchoredPosition = {-150, -300};
        cardB = screen->CreateChild("CardB");
        cardB->rect.anchoredPosition = {150, -300};
        panel->OnShowEvent.Add([this] { ++shows; });
        panel->OnUnShowEvent.Add([this] { ++hides; });
        scene.Begin();
        Frames(1);  // so the frame time of a tap's frame is kDt
    }
};

TEST_F(BasicShowPageTest, StartsHiddenAndGrowsOutOfTheChosenRectangleToScaleOne) {
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    const engine::Vector2 home = panel->OpenPosition();
    const engine::Vector2 p0 = cardA->rect.WorldPosition();

    panel->SelectThisShow(&cardA->rect);
    EXPECT_EQ(Played(), Names{"EnterB"});
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(panel->isShow);
    EXPECT_TRUE(group->interactable);
    // t is advanced before each step, starting with the frame of the call.
    float t = kDt;
    for (int frame = 0; frame < 4; ++frame) {
        const float k = std::sqrt(t / 0.3f);
        EXPECT_NEAR(group->alpha, k, 1e-5f) << frame;
        EXPECT_NEAR(panelNode->rect.localScale.x, k, 1e-5f);
        EXPECT_VEC_NEAR(panelNode->rect.WorldPosition(), p0.x + (home.x - p0.x) * k, p0.y + (home.y - p0.y) * k);
        EXPECT_FALSE(group->blocksRaycasts);
        Frames(1);
        t += kDt;
    }
    // The fifth step overshoots (k > 1); the next frame sets the exact end.
    EXPECT_GT(group->alpha, 1.0f);
    Frames(1);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(panelNode->rect.WorldPosition(), home);
    EXPECT_EQ(panelNode->rect.localScale, (engine::Vector2{1.0f, 1.0f}));
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(BasicShowPageTest, ClosesIntoItsRectangleAndIgnoresAnOpeningOnTheWayOut) {
    const engine::Vector2 home = panel->OpenPosition();
    const engine::Vector2 p0 = cardB->rect.WorldPosition();
    panel->SelectThisShow(&cardB->rect);
    Frames(6);
    Played();

    panel->DontShow();
    EXPECT_EQ(Played(), Names{"Quit"});
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(panelNode->rect.WorldPosition(), home);
    Frames(2);
    const float k = std::sqrt(1.0f - 2 * kDt / 0.3f);
    EXPECT_NEAR(group->alpha, k, 1e-5f);
    EXPECT_VEC_NEAR(panelNode->rect.WorldPosition(), p0.x + (home.x - p0.x) * k, p0.y + (home.y - p0.y) * k);

    // Still "shown" until the close ends: a new opening is ignored.
    panel->SelectThisShow(&cardA->rect);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(shows, 1);
    Frames(3);
    EXPECT_EQ(panelNode->rect.WorldPosition(), p0);
    EXPECT_EQ(panelNode->rect.localScale, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(panel->isShow);

    // Closed: closing again does nothing, opening works from the new rectangle.
    panel->DontShow();
    EXPECT_TRUE(Played().empty());
    panel->SelectThisShow(&cardA->rect);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(panel->StartRectTransform, &cardA->rect);
}

TEST_F(BasicShowPageTest, ASecondCloseDuringAClosePlaysAgainAndEndsClosed) {
    panel->SelectThisShow(&cardA->rect);
    Frames(6);
    Played();
    panel->DontShow();
    Frames(2);
    panel->DontShow();
    EXPECT_EQ(Played(), (Names{"Quit", "Quit"}));
    EXPECT_EQ(hides, 2);
    Frames(6);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(panel->isShow);
    EXPECT_EQ(panelNode->rect.WorldPosition(), cardA->rect.WorldPosition());
}

}  // namespace

// The camera fit may rescale the phone after the scene started (an upright phone's screen
// growing): the panel then opens to, and closes from, its place on the rescaled phone.
TEST_F(BasicShowPageTest, OpensToItsPlaceOnAPhoneRescaledSinceTheStart) {
    panel->SelectThisShow(&cardA->rect);
    Frames(8);
    panel->DontShow();
    Frames(8);
    phone->node->rect.localScale = {1.25f, 1.25f};
    panel->SelectThisShow(&cardB->rect);
    Frames(8);
    EXPECT_VEC_NEAR(panelNode->rect.anchoredPosition, 0.0f, 100.0f);
    EXPECT_VEC_NEAR(panel->OpenPosition(), panelNode->rect.WorldPosition().x, panelNode->rect.WorldPosition().y);
}
