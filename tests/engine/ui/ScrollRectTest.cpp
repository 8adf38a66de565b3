/*
 * Drives a ScrollRect by its normalised position, by velocity, by the wheel and by a dragged
 * pointer, and reads the result as the content's anchoredPosition.y. With the content anchored and
 * pivoted at the viewport's top, y is the distance scrolled: 0 at the top end and 1000 - 200 = 800
 * at the bottom end. The normalised position runs the other way, so y = (1 - position) * 800.
 * SetUp also records the reported positions, which lets tests check when onValueChanged fires and
 * when it stays quiet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayout.h"

namespace uitest {
namespace {

// A 400 × 200 viewport over a 1000-high content whose top starts at the viewport's top.
class ScrollRectTest : public UiScene {
protected:
    ScrollRect* sr = nullptr;
    Node* content = nullptr;
    std::vector<float> positions;

    void SetUp() override {
        Node* view = Panel(canvas->node, "View", {0, 0}, {400, 200})->node;
        view->AddComponent<RectMask>();
        sr = view->AddComponent<ScrollRect>();
        content = Box(view, "Content", {0, 0}, {400, 1000});
        content->rect.anchorMin = content->rect.anchorMax = {0.5f, 1.0f};
        content->rect.pivot = {0.5f, 1.0f};
        Panel(content, "Row", {0, 0}, {400, 1000});
        sr->content = content;
        sr->onValueChanged.Add([this](Vector2 p) { positions.push_back(p.y); });
        scene.Begin();
    }

    float y() const { return content->rect.anchoredPosition.y; }
};

TEST_F(ScrollRectTest, NormalisedPositionZeroIsTheBottomEnd) {
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f);
    sr->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(y(), 800, 1e-3) << "content moved up until its bottom meets the viewport's";
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.0f, 1e-6);
    sr->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 600, 1e-3);
    sr->SetVerticalNormalizedPosition(7.0f);
    EXPECT_NEAR(y(), 0, 1e-3);
    // NaN must be dropped before it reaches the position: y keeps its 0 and no fourth value is
    // reported.
    sr->SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_NEAR(y(), 0, 1e-3);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_NEAR(positions[1], 0.25f, 1e-5);

    // Content that fits shows both ends: it sits at the top and cannot move.
    content->rect.sizeDelta.y = 150;
    sr->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(y(), 0, 1e-3);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, InertiaDecaysAndStopsAtRestOrAtAnEnd) {
    sr->velocity = {0, 600};  // toward the bottom end
    // The step moves at the old speed and decays it afterwards: 600 * 0.1 = 60, then 600 *
    // 0.135^0.1 is about 491.
    sr->Update(0.1f);
    EXPECT_NEAR(y(), 60, 1e-3);
    EXPECT_NEAR(sr->velocity.y, 600 * std::pow(0.135f, 0.1f), 1e-3);

    float last = y();
    int steps = 0;
    // The step cap turns a speed that does not become exactly zero into a failure instead of an
    // endless loop.
    while (sr->velocity.y != 0.0f && steps < 1000) {
        sr->Update(0.1f);
        EXPECT_GE(y(), last);
        last = y();
        ++steps;
    }
    EXPECT_LT(steps, 1000) << "a fling comes to rest";
    // 60 px per step shrinking by 0.135^0.1 each: about 331 in all.
    EXPECT_NEAR(y(), 60 / (1 - std::pow(0.135f, 0.1f)), 2.0);

    // A fling harder than the list is long stops dead at the end.
    sr->velocity = {0, 100000};
    // 100000 * 0.1 asks for 10000 px, far past the 800 limit; the clamp must also clear the speed.
    sr->Update(0.1f);
    EXPECT_NEAR(y(), 800, 1e-3);
    EXPECT_EQ(sr->velocity.y, 0.0f);
    sr->SetVerticalNormalizedPosition(0.5f);
    // Setting the position can report a value of its own, so the record is emptied before the step
    // under test.
    positions.clear();
    sr->Update(0.1f);  // at rest: nothing moves, nothing is reported
    EXPECT_TRUE(positions.empty());
}

TEST_F(ScrollRectTest, WheelAndDriverScroll) {
    sr->SetVerticalNormalizedPosition(0.0f);
    // At the bottom end the content's top is 800 above the viewport's, so the row's centre, 500
    // down, lies 300 above the visible area.
    EXPECT_EQ(events->Scroll(content->FindChild("Row"), 1.0f).error, "hidden")
        << "the row's centre is scrolled out of the viewport";
    EXPECT_TRUE(events->Scroll(sr->node, 1.0f).ok());
    EXPECT_NEAR(y(), 800 - sr->scrollSensitivity, 1e-3) << "wheel up shows what is above";
    // Three notches down would pass the end by two sensitivities, so the clamp brings y back to
    // 800.
    EXPECT_TRUE(events->Scroll(sr->node, -3.0f).ok());
    EXPECT_NEAR(y(), 800, 1e-3) << "clamped at the bottom end";
    EXPECT_EQ(events->Scroll(canvas->node, 1.0f).error, "not scrollable");
    EXPECT_EQ(events->Scroll(nullptr, 1.0f).error, "missing");
}

TEST_F(ScrollRectTest, ReleasedDragCarriesOnWithItsSpeed) {
    events->PointerDown(Px({0, 0}));
    Frame();
    for (int i = 1; i <= 6; ++i) {
        // A frame after each move gives the rect time steps to measure a speed over; the content
        // follows the pointer one to one, 6 * 20 = 120.
        events->PointerMove(Px({0, 20.0f * static_cast<float>(i)}));
        Frame();
    }
    EXPECT_NEAR(y(), 120, 1e-3);
    EXPECT_GT(sr->velocity.y, 0.0f);
    // Released where the last move ended, so the release itself adds no distance.
    events->PointerUp(Px({0, 120}));
    Frame();
    const float released = y();
    Frame();
    EXPECT_GT(y(), released) << "inertia keeps it going after the release";

    // A press stops it.
    events->PointerDown(Px({0, 0}));
    Frame();
    EXPECT_EQ(sr->velocity.y, 0.0f);
}

TEST_F(ScrollRectTest, ShrinkingListLeavesNoGapAtTheBottom) {
    // The content becomes a feed of ten 100-high rows that follows its rows' height.
    content->FindChild("Row")->SetActive(false);
    auto* feed = content->AddComponent<VerticalLayout>();
    feed->fitHeight = true;
    for (int i = 0; i < 10; ++i) Box(content, "Item" + std::to_string(i), {0, 0}, {400, 100});
    // The layout settles at 1000 before the scroll, since the bottom end depends on the content's
    // height.
    Frame();
    sr->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(y(), 800, 1e-3);

    // Four rows of 100 remain, so the furthest scroll falls from 800 to 400 - 200 = 200 and the
    // old y has to be pulled back.
    for (int i = 0; i < 6; ++i) content->FindChild("Item" + std::to_string(i))->SetActive(false);
    Frame();
    EXPECT_NEAR(content->rect.Size().y, 400, 1e-3);
    EXPECT_NEAR(y(), 200, 1e-3) << "the list's bottom is back at the viewport's bottom";
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.0f, 1e-6);
}

}  // namespace
}  // namespace uitest
