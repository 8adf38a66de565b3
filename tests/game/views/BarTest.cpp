/*
 * Checks that setting the bar limits the value to 0 to 1, fills the image with it and raises that
 * same limited value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/views/Bar.h"

namespace {

struct BarFixture : ::testing::Test {
    engine::Scene scene{"S", nullptr, 1};
    engine::Image* fill = nullptr;
    game::Bar* bar = nullptr;
    std::vector<float> raised;

    void SetUp() override {
        engine::Node* n = scene.CreateNode("HotBar");
        fill = n->AddComponent<engine::Image>();
        bar = n->AddComponent<game::Bar>();
        bar->hotBar = fill;
        scene.Begin();
        // Added after Begin, so nothing raised during start-up is collected.
        bar->ChangeEvent.Add([this](float v) { raised.push_back(v); });
    }
};

TEST_F(BarFixture, SetBarFillsTheImageAndRaisesTheClampedFill) {
    struct Case {
        float in;
        float shown;
    };
    for (const Case c : {Case{0.42f, 0.42f}, Case{1.2f, 1.0f}, Case{-0.1f, 0.0f}, Case{1.0f, 1.0f}}) {
        // Emptied for each case, so the size check proves one event per call.
        raised.clear();
        bar->SetBar(c.in);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.shown) << c.in;
        ASSERT_EQ(raised.size(), 1u) << c.in;
        EXPECT_FLOAT_EQ(raised[0], c.shown) << c.in;
    }
}

TEST_F(BarFixture, RaisesOnEverySetEvenWhenTheValueIsUnchanged) {
    bar->SetBar(0.5f);
    bar->SetBar(0.5f);
    // Listeners hear both calls, as equal values are not filtered out.
    EXPECT_EQ(raised.size(), 2u);
}

}  // namespace
