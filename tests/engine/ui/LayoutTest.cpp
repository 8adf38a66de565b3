/*
 * Pins down where FlowLayout and VerticalLayout put children and how large they make their
 * container. A test builds boxes under the canvas, sets the layout's fields, calls scene.Begin()
 * and then uses either Rebuild() for an immediate result or Frame() to let a dirty layout be
 * rebuilt at the end of the frame. Positions are read through Offset, so expected numbers count
 * right and down from the container's top-left corner and hold whatever its pivot. Padding is
 * given as left, right, top, bottom.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/VerticalLayout.h"

namespace uitest {
namespace {

// A child's top-left corner measured right of and below its parent's top-left corner.
Vector2 Offset(const Node* child) {
    const RectTransform& r = child->rect;
    const RectTransform& p = child->parent()->rect;
    const Vector2 size = r.Size();
    // The local position is that of the pivot, so the step to the corner is pivot.x widths left
    // and (1 - pivot.y) heights up: an 80 × 40 child with a centred pivot has its corner at (-40,
    // +20) from it.
    const Vector2 topLeft = r.LocalPosition() + Vector2{-r.pivot.x * size.x, (1.0f - r.pivot.y) * size.y};
    const Vector2 parentTopLeft = p.LocalMin() + Vector2{0.0f, p.Size().y};
    // The y difference is reversed because local y grows upward while the expected offsets grow
    // downward.
    return {topLeft.x - parentTopLeft.x, parentTopLeft.y - topLeft.y};
}

// Copies the value once, so an expression with calls in it runs a single time, and the do/while
// makes the two checks one statement.
#define EXPECT_VEC(v, ex, ey)           \
    do {                                \
        const Vector2 got_ = (v);       \
        EXPECT_NEAR(got_.x, (ex), 1e-3); \
        EXPECT_NEAR(got_.y, (ey), 1e-3); \
    } while (0)

class LayoutTest : public UiScene {
protected:
    // Sets the size alone and leaves the position to the layout under test.
    Node* Child(Node* parent, const std::string& name, Vector2 size) {
        Node* n = parent->CreateChild(name);
        n->rect.sizeDelta = size;
        return n;
    }
};

TEST_F(LayoutTest, FlowWrapsToANewRowWhenTheNextChildDoesNotFit) {
    Node* tags = Box(canvas->node, "Tags", {0, 0}, {300, 10});
    tags->rect.pivot = {0.5f, 1.0f};
    auto* flow = tags->AddComponent<FlowLayout>();
    flow->padding = {10, 10, 5, 0};
    flow->spacing = {10, 8};
    flow->fitHeight = true;
    Node* a = Child(tags, "A", {80, 40});
    Node* b = Child(tags, "B", {80, 30});
    // An inactive child must take no slot: if it did, A, B and Hidden would use up the 260 and C
    // would wrap.
    Child(tags, "Hidden", {80, 40})->SetActive(false);
    Node* c = Child(tags, "C", {80, 40});
    Node* d = Child(tags, "D", {80, 40});
    scene.Begin();
    flow->Rebuild();

    // Inner width 280: A, B and C take 260, D would need 350.
    EXPECT_VEC(Offset(a), 10, 5);
    EXPECT_VEC(Offset(b), 100, 5);
    EXPECT_VEC(Offset(c), 190, 5);
    // Second row: 5 of top padding, the first row's 40 and 8 of spacing make 53; with D's own 40
    // the container is 93 high.
    EXPECT_VEC(Offset(d), 10, 53);
    EXPECT_NEAR(tags->rect.Size().y, 93, 1e-3);
    EXPECT_VEC(tags->rect.Size(), 300, 93);

    // Centred rows; children of a row aligned on its middle.
    flow->childAlignment = TextAnchor::MiddleCenter;
    flow->Rebuild();
    // The first row leaves 280 - 260 = 20 free, so it shifts by 10; B, 10 lower than the row,
    // drops by 5; D alone leaves 200 free and shifts by 100.
    EXPECT_VEC(Offset(a), 20, 5);
    EXPECT_VEC(Offset(b), 110, 10);
    EXPECT_VEC(Offset(d), 110, 53);
}

TEST_F(LayoutTest, FittingFlowIsOneRowWide) {
    Node* row = Box(canvas->node, "Row", {0, 0}, {50, 50});
    auto* flow = row->AddComponent<FlowLayout>();
    // With fitWidth the starting width of 50 must not limit the row, though it is narrower than a
    // single child.
    flow->fitWidth = flow->fitHeight = true;
    flow->spacing = {4, 4};
    flow->padding = {6, 6, 2, 2};
    for (int i = 0; i < 5; ++i) Child(row, "T" + std::to_string(i), {100, 30});
    scene.Begin();
    flow->Rebuild();
    EXPECT_VEC(row->rect.Size(), 6 + 5 * 100 + 4 * 4 + 6, 34);
    EXPECT_VEC(Offset(row->GetChild(4)), 6 + 4 * 104, 2);
}

TEST_F(LayoutTest, VerticalContainerFollowsItsContent) {
    Node* list = Box(canvas->node, "List", {0, 0}, {400, 10});
    list->rect.pivot = {0.5f, 1.0f};
    auto* v = list->AddComponent<VerticalLayout>();
    v->padding = {10, 20, 5, 7};
    v->spacing = 10;
    v->fitHeight = true;
    v->controlChildWidth = true;
    Node* a = Child(list, "A", {50, 40});
    Child(list, "Off", {50, 100})->SetActive(false);
    Node* b = Child(list, "B", {50, 60});
    scene.Begin();
    // The world position is that of the pivot, here the top edge, so it must stay put while the
    // height changes.
    const float top = list->rect.WorldPosition().y;
    Frame();  // dirty since creation: rebuilt at the end of the frame

    EXPECT_NEAR(list->rect.Size().y, 5 + 40 + 10 + 60 + 7, 1e-3);
    EXPECT_NEAR(list->rect.WorldPosition().y, top, 1e-3) << "a top pivot grows downward";
    EXPECT_VEC(Offset(a), 10, 5);
    EXPECT_VEC(Offset(b), 10, 55);
    EXPECT_NEAR(a->rect.Size().x, 370, 1e-3) << "children get the inner width";

    // Added, resized and shown children are noticed without being told.
    Node* c = Child(list, "C", {50, 30});
    Frame();
    EXPECT_NEAR(list->rect.Size().y, 122 + 10 + 30, 1e-3);
    EXPECT_VEC(Offset(c), 10, 125);
    b->rect.sizeDelta.y = 20;
    Frame();
    EXPECT_NEAR(list->rect.Size().y, 122 + 10 + 30 - 40, 1e-3);
    list->FindChild("Off")->SetActive(true);
    Frame();
    // The shown child brings its 100 and one more gap of 10; it sits between A and B in creation
    // order, so B moves from 55 to 165.
    EXPECT_NEAR(list->rect.Size().y, 122 + 10 + 30 - 40 + 110, 1e-3);
    EXPECT_VEC(Offset(b), 10, 165);

    // Idle frames leave a clean layout alone.
    Frame();
    EXPECT_FALSE(v->dirty());
}

TEST_F(LayoutTest, VerticalAlignsChildrenThatDoNotFill) {
    Node* box = Box(canvas->node, "Box", {0, 0}, {300, 300});
    auto* v = box->AddComponent<VerticalLayout>();
    v->childAlignment = TextAnchor::LowerCenter;
    Node* a = Child(box, "A", {100, 50});
    Node* b = Child(box, "B", {200, 50});
    scene.Begin();
    v->Rebuild();
    // Two children of 50 without spacing fill 100 of 300, so the pair starts at 200; each is
    // centred across by its own width.
    EXPECT_VEC(Offset(a), 100, 200);
    EXPECT_VEC(Offset(b), 50, 250);

    v->childForceExpandHeight = true;  // two slots of 150, children at the slot bottoms
    v->Rebuild();
    // A's slot runs from 0 to 150 and B's from 150 to 300, which puts their tops at 150 - 50 and
    // 300 - 50.
    EXPECT_VEC(Offset(a), 100, 100);
    EXPECT_VEC(Offset(b), 50, 250);
}

TEST_F(LayoutTest, NestedLayoutsFollowTheWidthTheOuterOneGives) {
    Node* outer = Box(canvas->node, "Outer", {0, 0}, {500, 10});
    outer->rect.pivot = {0.5f, 1.0f};
    auto* v = outer->AddComponent<VerticalLayout>();
    v->controlChildWidth = true;
    v->fitHeight = true;
    v->spacing = 10;
    // Text-like: as high as its area needs at the width it gets.
    auto* text = Child(outer, "Text", {10, 10})->AddComponent<WrappingBlock>();
    text->area = 20000;
    // Wider than both outer widths used here, so the block takes the full width it is offered:
    // 20000 / 500 = 40, later 20000 / 800 = 25.
    text->naturalWidth = 5000;
    Node* tags = Child(outer, "Tags", {10, 10});
    auto* flow = tags->AddComponent<FlowLayout>();
    flow->fitHeight = true;
    for (int i = 0; i < 3; ++i) Child(tags, "T" + std::to_string(i), {200, 30});
    scene.Begin();
    Frame();

    // 500 wide: the text is 40 high, the tags wrap into two rows.
    EXPECT_NEAR(text->node->rect.Size().y, 40, 1e-3);
    EXPECT_VEC(tags->rect.Size(), 500, 60);
    EXPECT_VEC(Offset(tags), 0, 50);
    EXPECT_VEC(Offset(tags->GetChild(2)), 0, 30);
    EXPECT_NEAR(outer->rect.Size().y, 40 + 10 + 60, 1e-3);

    // Wider: one row of tags, a shorter text, and the outer height follows both.
    outer->rect.sizeDelta.x = 800;
    // One call on the outer layout must also refit the tags: their 600 fits in 800, so the second
    // row has to go before the outer height is added up.
    v->Rebuild();
    EXPECT_NEAR(text->node->rect.Size().y, 25, 1e-3);
    EXPECT_VEC(tags->rect.Size(), 800, 30);
    EXPECT_VEC(Offset(tags->GetChild(2)), 400, 0);
    EXPECT_NEAR(outer->rect.Size().y, 25 + 10 + 30, 1e-3);

    // A change deep inside reaches the outer layout in the same frame.
    Child(tags, "T3", {200, 30});
    Child(tags, "T4", {200, 30});
    // Five tags need 1000 of the 800 available, so four stay in the first row and T4 wraps.
    Frame();
    EXPECT_NEAR(tags->rect.Size().y, 60, 1e-3);
    EXPECT_NEAR(outer->rect.Size().y, 25 + 10 + 60, 1e-3);
}

TEST_F(LayoutTest, HiddenLayoutWaitsUntilShown) {
    Node* list = Box(canvas->node, "List", {0, 0}, {200, 10});
    auto* v = list->AddComponent<VerticalLayout>();
    v->fitHeight = true;
    Child(list, "A", {50, 40});
    list->SetActive(false);
    scene.Begin();
    Frame();
    // Still dirty means the rebuild is postponed, not lost; the height of 10 shows that it has not
    // run yet.
    EXPECT_TRUE(v->dirty());
    EXPECT_NEAR(list->rect.Size().y, 10, 1e-3);
    list->SetActive(true);
    Frame();
    EXPECT_FALSE(v->dirty());
    EXPECT_NEAR(list->rect.Size().y, 40, 1e-3);
}

}  // namespace
}  // namespace uitest
