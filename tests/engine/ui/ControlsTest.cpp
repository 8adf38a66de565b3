/*
 * Drives toggles, toggle groups and sliders through both pointer input and direct calls, and
 * checks state, visuals and notifications together. The fixtures build the controls and record
 * what each one reports; the tests compare that record to find missing, repeated or misordered
 * notifications. Controls are wired up before the scene begins, since a group settles its starting
 * state by then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace uitest {
namespace {

class ControlsTest : public UiScene {
protected:
    // Every change any toggle reports, as (toggle index, new state).
    std::vector<std::pair<int, bool>> changes;

    // The target graphic carries the state colour, and the separate check graphic shows whether
    // the toggle is on. The index is captured by value, so each listener keeps its own number.
    Toggle* MakeToggle(int index, ToggleGroup* group, Vector2 centre) {
        Node* n = Box(canvas->node, "Toggle" + std::to_string(index), centre, {80, 80});
        auto* t = n->AddComponent<Toggle>();
        t->targetGraphic = n->AddComponent<Image>();
        t->graphic = Panel(n, "Check", {0, 0}, {40, 40});
        t->colors.selectedColor = Color(1, 0.5f, 0);
        t->SetGroup(group);
        t->onValueChanged.Add([this, index](bool on) { changes.emplace_back(index, on); });
        return t;
    }
};

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = Box(canvas->node, "Tabs", {0, 0}, {10, 10})->AddComponent<ToggleGroup>();
    Toggle* t[3] = {MakeToggle(0, group, {-200, 0}), MakeToggle(1, group, {0, 0}),
                    MakeToggle(2, group, {200, 0})};
    scene.Begin();
    // None was on: the group starts with the first one on.
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_TRUE(t[0]->graphic->enabled);
    EXPECT_FALSE(t[1]->graphic->enabled);
    // Drops anything reported while the group chose its starting toggle, so that only the click is
    // compared.
    changes.clear();

    Click({0, 0});
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    // The old toggle reports off before the new one reports on, so a listener never hears of two
    // being on at once.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    EXPECT_EQ(t[1]->targetGraphic->tint, Color(1, 0.5f, 0)) << "on shows the selected colour";
    EXPECT_EQ(t[0]->targetGraphic->tint, t[0]->colors.normalColor);

    // The one that is on cannot be switched off, by click or by code.
    changes.clear();
    Click({0, 0});
    // The group refuses this and reports nothing, as the empty record below shows.
    t[1]->SetIsOn(false);
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_TRUE(changes.empty());

    // Turning another on by code also clears the rest, silently when asked.
    t[2]->SetIsOn(true, false);
    // The false passed above also silences the toggle that is switched off as a result, not just
    // the one that was set.
    EXPECT_FALSE(t[1]->isOn());
    EXPECT_TRUE(changes.empty());

    group->allowSwitchOff = true;
    // Clicking the toggle that is on now switches it off and leaves the group with none.
    Click({200, 0});
    EXPECT_FALSE(t[2]->isOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, false}}));
    EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);
}

TEST_F(ControlsTest, GroupStartingWithSeveralOnKeepsTheFirst) {
    auto* group = Box(canvas->node, "Tabs", {0, 0}, {10, 10})->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(0, group, {-200, 0});
    Toggle* b = MakeToggle(1, group, {0, 0});
    // Both set on while the group's node was hidden, so the group did not rule then.
    group->node->SetActive(false);
    a->SetIsOnWithoutNotify(true);
    b->SetIsOnWithoutNotify(true);
    group->node->SetActive(true);
    // Once the scene has begun, the group has settled the conflict in favour of the first toggle.
    scene.Begin();
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

TEST_F(ControlsTest, ToggleWithoutGroupFlipsOnEveryClick) {
    Toggle* t = MakeToggle(0, nullptr, {0, 0});
    scene.Begin();
    Click({0, 0});
    Click({0, 0});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
}

// A slider from 0 to 10 on a track 200 wide centred on the canvas, so one unit of value is 20
// canvas pixels.
class SliderTest : public UiScene {
protected:
    Slider* slider = nullptr;
    std::vector<float> reported;

    void SetUp() override {
        Node* n = Box(canvas->node, "Volume", {0, 0}, {200, 40});
        n->AddComponent<Image>();  // the track
        slider = n->AddComponent<Slider>();
        Node* area = Box(n, "FillArea", {0, 0}, {200, 40});
        area->rect.StretchToParent();
        // The fill has no size of its own. The slider moves its anchors inside the stretched area,
        // and these give it its length.
        slider->fillRect = Box(area, "Fill", {0, 0}, {0, 0});
        slider->fillRect->AddComponent<Image>();
        slider->handleRect = Box(area, "Handle", {0, 0}, {20, 40});
        slider->targetGraphic = slider->handleRect->AddComponent<Image>();
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.Add([this](float v) { reported.push_back(v); });
        // Comes last so that the slider starts with its parts, range and listener in place.
        scene.Begin();
    }
};

TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
    slider->SetValue(5);
    slider->SetValue(5);
    slider->SetValue(12);   // clamped to 10
    slider->SetValue(11);   // still 10
    // Not a number: the value stays as it is and nothing is reported.
    slider->SetValue(std::nanf(""));
    slider->SetValueWithoutNotify(2);
    // The repeated 5, the second value clamped to 10 and the silent set leave no entry.
    EXPECT_EQ(reported, (std::vector<float>{5, 10}));
    EXPECT_FLOAT_EQ(slider->value(), 2);
    // The silent set still moves the visuals: 2 of 10 puts the fill's end at 0.2. The handle has
    // both anchors there, so it keeps its own width.
    EXPECT_FLOAT_EQ(slider->fillRect->rect.anchorMax.x, 0.2f);
    EXPECT_FLOAT_EQ(slider->handleRect->rect.anchorMin.x, 0.2f);
    EXPECT_FLOAT_EQ(slider->handleRect->rect.anchorMax.x, 0.2f);

    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    slider->SetValue(2.6f);  // rounds to 3: no change
    // 3.4 rounds to 3, which differs from the silent 2 and is therefore reported.
    EXPECT_EQ(reported, (std::vector<float>{5, 10, 3}));
}

TEST_F(SliderTest, PressJumpsAndDragMovesTheValue) {
    // The track starts at -100, so x = 50 is 150 of 200 along it, which is 7.5 of 10.
    events->PointerDown(Px({50, 0}));  // three quarters along the track
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // -60 is 40 of 200 along the track, giving 2. The small vertical offset has no effect.
    events->PointerMove(Px({-60, 5}));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    events->PointerMove(Px({400, 0}));  // beyond the end
    events->PointerUp(Px({400, 0}));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // The last move and the release end at the same clamped value, so 10 is reported once.
    EXPECT_EQ(reported, (std::vector<float>{7.5f, 2.0f, 10.0f}));

    slider->interactable = false;
    // The middle of the track would set 5 if the slider took input.
    events->PointerDown(Px({0, 0}));
    events->PointerUp(Px({0, 0}));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

}  // namespace
}  // namespace uitest
