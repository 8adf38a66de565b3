/*
 * Follows pointer input from queued press, move and release to its effects: clicks, selection,
 * dragging and state colours. Most tests build controls on the fixture's canvas, begin the scene,
 * queue events in canvas coordinates converted by Px, and run a frame before checking, because
 * events take effect only then. Hit testing picks the topmost target, so the order in which
 * siblings are made decides what covers what. Tap is the direct route: it clicks a given node at
 * once or returns the reason why it cannot.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

using EventSystemTest = UiScene;

TEST_F(EventSystemTest, ClickArrivesOnReleaseOverTheSameControlOnly) {
    int a = 0, b = 0;
    MakeButton(canvas->node, "A", {-200, 0}, {100, 100}, &a);
    MakeButton(canvas->node, "B", {200, 0}, {100, 100}, &b);
    scene.Begin();

    events->PointerDown(Px({-200, 0}));
    Frame();
    EXPECT_EQ(a, 0) << "a press alone is no click";
    // Released at another point that is still inside the 100 × 100 button; only the control has to
    // be the same, not the position.
    events->PointerUp(Px({-190, 10}));
    Frame();
    EXPECT_EQ(a, 1);

    // Pressed on A, released on B: neither clicks.
    events->PointerDown(Px({-200, 0}));
    // Press and release are queued in the same frame and still handled in order.
    events->PointerUp(Px({200, 0}));
    Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Released over nothing.
    events->PointerDown(Px({-200, 0}));
    events->PointerUp(Px({0, 300}));
    Frame();
    EXPECT_EQ(a, 1);

    // A release that never came: the second press starts afresh, one click in all.
    events->PointerDown(Px({-200, 0}));
    events->PointerDown(Px({-200, 0}));
    events->PointerUp(Px({-200, 0}));
    Frame();
    EXPECT_EQ(a, 2);
}

TEST_F(EventSystemTest, OverlayBlocksUnlessItsGroupLetsThePointerThrough) {
    struct Case {
        const char* name;
        bool overlayHasGroup;
        bool overlayBlocks;
        bool overlayIsTarget;
        int expectedClicks;
    };
    const Case cases[] = {
        {"plain overlay image", false, true, true, 0},
        {"overlay under a blocking group", true, true, true, 0},
        {"overlay under a group that does not block", true, false, true, 1},
        {"overlay that is no raycast target", false, true, false, 1},
    };
    for (const Case& c : cases) {
        // Each case has a scene of its own, so no click or overlay carries over to the next.
        Scene s("S", nullptr, 1);
        auto* es = s.AddHook<EventSystem>();
        Canvas* cv = Canvas::Create(s, "Screen", RenderMode::ScreenSpace);
        Node* n = cv->node->CreateChild("Button");
        n->rect.sizeDelta = {200, 200};
        n->AddComponent<Image>();
        int clicks = 0;
        n->AddComponent<Button>()->onClick.Add([&clicks] { ++clicks; });
        // Made after the button, so it lies on top and covers it completely.
        Node* overlay = cv->node->CreateChild("Overlay");
        overlay->rect.sizeDelta = {600, 600};
        overlay->AddComponent<Image>()->raycastTarget = c.overlayIsTarget;
        if (c.overlayHasGroup) overlay->AddComponent<CanvasGroup>()->blocksRaycasts = c.overlayBlocks;
        s.Begin();
        es->PointerDown(Px({0, 0}));
        es->PointerUp(Px({0, 0}));
        s.Tick(0.016f);
        EXPECT_EQ(clicks, c.expectedClicks) << c.name;
    }
}

TEST_F(EventSystemTest, TopMostOfOverlappingButtonsWins) {
    int first = 0, second = 0;
    Button* a = MakeButton(canvas->node, "First", {0, 0}, {200, 200}, &first);
    MakeButton(canvas->node, "Second", {50, 0}, {200, 200}, &second);
    scene.Begin();

    // x = 20 lies inside both buttons: the first spans -100 to 100, the second -50 to 150.
    Click({20, 0});
    EXPECT_EQ(second, 1) << "the later sibling is drawn on top";
    EXPECT_EQ(first, 0);

    a->node->SetAsLastSibling();
    Click({20, 0});
    EXPECT_EQ(first, 1);

    // A canvas with a higher sort order is above, though it comes first in the tree.
    Canvas* popup = Canvas::Create(scene, "Popup", RenderMode::ScreenSpace);
    popup->sortOrder = 5;
    popup->node->SetAsFirstSibling();
    int top = 0;
    MakeButton(popup->node, "Top", {0, 0}, {100, 100}, &top);
    // The canvas was added after the scene began; a frame passes before it is clicked.
    Frame();
    Click({20, 0});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(first, 1);
}

TEST_F(EventSystemTest, DisabledCanvasesAndInactiveNodesTakeNoInput) {
    int under = 0, clicks = 0;
    MakeButton(canvas->node, "Under", {0, 0}, {400, 400}, &under);
    // Nested in the fixture's canvas, so switching off the root later also has to silence this
    // page.
    Canvas* page = Canvas::Create(scene, "Page", RenderMode::ScreenSpace, canvas->node);
    page->node->rect.sizeDelta = {300, 300};
    MakeButton(page->node, "Ok", {0, 0}, {100, 100}, &clicks);
    scene.Begin();

    Click({0, 0});
    EXPECT_EQ(clicks, 1);

    page->enabled = false;  // a closed page: its canvas is off
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(under, 1) << "the pointer reaches what is below";

    page->enabled = true;
    page->node->SetActive(false);
    // This click also goes through to the button below, which is why its count reads 2 at the end.
    Click({0, 0});
    EXPECT_EQ(clicks, 1);

    page->node->SetActive(true);
    canvas->enabled = false;  // the root canvas off: nothing at all
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    // Unchanged by the last click: with the root off, neither the page nor the button below gets
    // it.
    EXPECT_EQ(under, 2);
}

TEST_F(EventSystemTest, ControlThatIsNotInteractableSwallowsThePress) {
    int under = 0, clicks = 0;
    MakeButton(canvas->node, "Under", {0, 0}, {400, 400}, &under);
    Node* group = Box(canvas->node, "Group", {0, 0}, {300, 300});
    auto* cg = group->AddComponent<CanvasGroup>();
    Button* b = MakeButton(group, "Ok", {0, 0}, {100, 100}, &clicks);
    scene.Begin();

    // Two ways to switch the button off are tried, its own flag and then a group above it. Both
    // must stop the click without letting it fall through.
    b->interactable = false;
    Click({0, 0});
    b->interactable = true;
    cg->interactable = false;
    Click({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(under, 0) << "a switched-off button still covers what is below it";

    cg->interactable = true;
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MaskCutsHitTestingOfItsChildren) {
    int under = 0, masked = 0;
    MakeButton(canvas->node, "Under", {0, 200}, {100, 100}, &under);
    Node* view = Box(canvas->node, "View", {0, 0}, {200, 200});
    view->AddComponent<RectMask>();
    // A row that hangs out of the view, above it, over the "Under" button.
    MakeButton(view, "Row", {0, 150}, {100, 200}, &masked);
    scene.Begin();

    // The row spans y = 50 to 250 and the view ends at 100. At 200 the row is cut away, and the
    // button below gets the click although the row comes later in the tree. At 80 the row is
    // visible.
    Click({0, 200});
    EXPECT_EQ(masked, 0);
    EXPECT_EQ(under, 1);
    Click({0, 80});
    EXPECT_EQ(masked, 1);
}

TEST_F(EventSystemTest, DragPastThresholdScrollsAndCancelsTheClick) {
    Node* view = Panel(canvas->node, "View", {0, 0}, {400, 200})->node;
    auto* sr = view->AddComponent<ScrollRect>();
    Node* content = Box(view, "Content", {0, 0}, {400, 1000});
    // Content and row both hang from the top edge. The view's top is at y = 100, so the row covers
    // 0 to 100 and the presses at 50 hit it.
    content->rect.anchorMin = content->rect.anchorMax = {0.5f, 1.0f};
    content->rect.pivot = {0.5f, 1.0f};
    sr->content = content;
    int clicks = 0;
    Button* row = MakeButton(content, "Row", {0, -50}, {400, 100}, &clicks);
    row->node->rect.anchorMin = row->node->rect.anchorMax = {0.5f, 1.0f};
    scene.Begin();

    // A small wobble is still a click.
    events->PointerDown(Px({0, 50}));
    // 5 canvas pixels stay under the drag threshold, so the content does not move either.
    events->PointerMove(Px({0, 55}));
    events->PointerUp(Px({0, 55}));
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 0.0f);

    // Dragged up by 60 canvas pixels: the content follows and there is no click.
    events->PointerDown(Px({0, 50}));
    // The drag comes in two moves, yet the content ends 60 up, the whole way from the press point.
    // The distance used to pass the threshold is not lost.
    events->PointerMove(Px({0, 80}));
    events->PointerMove(Px({0, 110}));
    Frame();
    // Checked before the release, which ends the drag.
    EXPECT_TRUE(events->dragging());
    EXPECT_NEAR(content->rect.anchoredPosition.y, 60.0f, 1e-3);
    events->PointerUp(Px({0, 110}));
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events->dragging());
}

TEST_F(EventSystemTest, PressSelectsAControlAndAPressElsewhereClearsIt) {
    Button* b = MakeButton(canvas->node, "B", {0, 0}, {100, 100}, nullptr);
    Panel(canvas->node, "Background", {0, 300}, {400, 100});
    scene.Begin();

    Click({0, 0});
    EXPECT_EQ(events->selected(), b);
    EXPECT_TRUE(b->hasSelection());
    // The panel takes the press but is no control, so it clears the selection without becoming
    // selected.
    Click({0, 300});
    EXPECT_EQ(events->selected(), nullptr);
    EXPECT_FALSE(b->hasSelection());
}

TEST_F(EventSystemTest, StateColourFollowsPressAndGroups) {
    Node* group = Box(canvas->node, "Group", {0, 0}, {300, 300});
    auto* cg = group->AddComponent<CanvasGroup>();
    Button* b = MakeButton(group, "B", {0, 0}, {100, 100}, nullptr);
    b->colors.pressedColor = Color(1, 0, 0);
    b->colors.disabledColor = Color(0, 0, 1);
    b->colors.selectedColor = Color(0, 1, 0);
    scene.Begin();
    EXPECT_EQ(b->targetGraphic->tint, b->colors.normalColor);

    events->PointerDown(Px({0, 0}));
    Frame();
    EXPECT_EQ(b->targetGraphic->tint, Color(1, 0, 0));
    events->PointerUp(Px({0, 0}));
    Frame();
    // The release leaves the button selected, so it shows the selected colour and not the normal
    // one.
    EXPECT_EQ(b->targetGraphic->tint, Color(0, 1, 0));

    cg->interactable = false;  // nobody tells the button: the frame's refresh shows it
    Frame();
    EXPECT_EQ(b->targetGraphic->tint, Color(0, 0, 1));
    // State colours go into the tint alone, so changing state does not overwrite a colour set on
    // the graphic.
    EXPECT_EQ(b->targetGraphic->color, Color::White()) << "the graphic's own colour is the game's";
}

// Nobody tells the controls either when their own switch flips, when a group arrives or
// goes, or when a hidden control changes and is shown again: the end of the frame does.
TEST_F(EventSystemTest, StateColourFollowsSwitchesGroupsThatComeAndGoAndHiddenChanges) {
    Node* page = Box(canvas->node, "Page", {0, 0}, {300, 300});
    Button* b = MakeButton(page, "B", {0, 0}, {100, 100}, nullptr);
    Button* other = MakeButton(canvas->node, "Other", {400, 0}, {100, 100}, nullptr);
    b->colors.disabledColor = Color(0, 0, 1);
    other->colors.disabledColor = Color(1, 0, 1);
    scene.Begin();
    // Copied before any change, for comparing both buttons later.
    const Color normal = b->colors.normalColor;

    b->interactable = false;
    Frame();
    EXPECT_EQ(b->targetGraphic->tint, Color(0, 0, 1));
    // Only the button whose switch flipped may change; its neighbour has a different disabled
    // colour, so a mix-up would show.
    EXPECT_EQ(other->targetGraphic->tint, normal);
    b->interactable = true;
    b->enabled = false;
    Frame();
    EXPECT_EQ(b->targetGraphic->tint, Color(0, 0, 1)) << "a disabled control component";
    b->enabled = true;
    Frame();
    EXPECT_EQ(b->targetGraphic->tint, normal);

    auto* group = page->AddComponent<CanvasGroup>();
    group->interactable = false;
    Frame();
    EXPECT_EQ(b->targetGraphic->tint, Color(0, 0, 1));
    // Removing the group has to bring the colour back, though no field of the button has changed.
    group->Destroy();
    Frame();
    EXPECT_EQ(b->targetGraphic->tint, normal) << "the group is gone";

    page->SetActive(false);
    // Frames run with the page hidden before and after the change, so the new colour has to be
    // picked up once the page is shown again.
    Frame();
    b->interactable = false;
    Frame();
    page->SetActive(true);
    Frame();
    EXPECT_EQ(b->targetGraphic->tint, Color(0, 0, 1));
    EXPECT_EQ(other->targetGraphic->tint, normal);
}

TEST_F(EventSystemTest, TapSaysWhyItCannot) {
    int clicks = 0;
    Button* ok = MakeButton(canvas->node, "Ok", {-400, 0}, {100, 100}, &clicks);
    Button* covered = MakeButton(canvas->node, "Covered", {0, 0}, {100, 100}, nullptr);
    // Made after the covered button and larger, so it hides it entirely.
    Panel(canvas->node, "Sheet", {0, 0}, {300, 300});
    Button* off = MakeButton(canvas->node, "Off", {400, 0}, {100, 100}, nullptr);
    off->interactable = false;
    Button* inactive = MakeButton(canvas->node, "Inactive", {400, 300}, {100, 100}, nullptr);
    inactive->node->SetActive(false);
    Node* faded = Box(canvas->node, "Faded", {-400, 300}, {200, 200});
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Button* fadedButton = MakeButton(faded, "B", {0, 0}, {100, 100}, nullptr);
    Canvas* closed = Canvas::Create(scene, "Closed", RenderMode::ScreenSpace);
    closed->enabled = false;
    Button* onClosed = MakeButton(closed->node, "B", {0, -300}, {100, 100}, nullptr);
    Node* view = Box(canvas->node, "View", {0, -350}, {200, 100});
    view->AddComponent<RectMask>();
    // The view is 100 high and the row sits 200 above its centre, wholly outside the mask.
    Button* scrolledAway = MakeButton(view, "Row", {0, 200}, {100, 100}, nullptr);
    Node* passThrough = Box(canvas->node, "Opening", {-400, -300}, {200, 200});
    passThrough->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Button* opening = MakeButton(passThrough, "B", {0, 0}, {100, 100}, nullptr);
    // A node with no control on it or above it, so there is nothing to click.
    Node* label = Box(canvas->node, "Label", {700, 0}, {100, 100});
    // The canvas reaches 960 to the right at 16:9, and this button starts at 1050.
    Button* offScreen = MakeButton(canvas->node, "OffScreen", {1100, 0}, {100, 100}, nullptr);
    scene.Begin();

    struct Case {
        Node* node;
        const char* error;
    };
    const Case cases[] = {
        {nullptr, "missing"},
        {inactive->node, "hidden"},
        {fadedButton->node, "hidden"},
        {onClosed->node, "hidden"},
        {scrolledAway->node, "hidden"},
        {offScreen->node, "hidden"},
        {covered->node, "blocked"},
        {off->node, "not interactable"},
        {opening->node, "not interactable"},
        {label, "not interactable"},
        {ok->node, ""},
    };
    for (const Case& c : cases) {
        const TapResult r = events->Tap(c.node);
        EXPECT_EQ(r.error, c.error) << (c.node ? c.node->Path() : "null") << ": " << r.detail;
    }
    // Only the last case clicks; the refused taps must not reach any button.
    EXPECT_EQ(clicks, 1);
    // The detail names the node in the way, which tells a caller what to close first.
    EXPECT_NE(events->Tap(covered->node).detail.find("Sheet"), std::string::npos);
}

TEST_F(EventSystemTest, ControlDestroyedWhilePressedIsForgotten) {
    int clicks = 0;
    Button* b = MakeButton(canvas->node, "Row", {0, 0}, {100, 100}, &clicks);
    scene.Begin();
    events->PointerDown(Px({0, 0}));
    // The press has to be handled first, or there would be no pressed control to forget.
    Frame();
    ASSERT_EQ(events->pressed(), b);
    b->node->Destroy();  // a notification row that expires under the finger
    // After this frame the event system may hold no pointer to the destroyed button, as pressed or
    // as selected.
    Frame();
    EXPECT_EQ(events->pressed(), nullptr);
    EXPECT_EQ(events->selected(), nullptr);
    events->PointerMove(Px({5, 5}));
    // A move and release at the old place must find nothing to click.
    events->PointerUp(Px({0, 0}));
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TapOnALabelInsideAButtonClicksTheButton) {
    int clicks = 0;
    Button* b = MakeButton(canvas->node, "Button", {0, 0}, {200, 80}, &clicks);
    Node* caption = Box(b->node, "Caption", {0, 0}, {180, 60});
    scene.Begin();
    // The caption has no control of its own, so Tap goes up the tree to the button it belongs to.
    EXPECT_TRUE(events->Tap(caption).ok());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
