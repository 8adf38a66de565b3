/*
 * Checks the percent labels that go with three status bars, and the colours that warn of a bad
 * level. The rounding is tested through a static method alone; the rest builds bars, labels and a
 * header in a scene. Build takes the platform flag, because on phones the labels start from the
 * bars and follow their changes, while on computers they are hidden and never subscribe.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/views/Bar.h"
#include "game/views/HeaderStatusLabels.h"
#include "game/persistence/GameLoader.h"

namespace {

using engine::Color;

// The eighths are exact in binary, so they land on true halves: 0.125 is 12.5 and goes down to 12,
// 0.375 is 37.5 and goes up to 38. Rounding halves upwards would give 13% and 63% in this table.
TEST(HeaderPercent, RoundsHalvesToEven) {
    struct Case {
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0%"},    {1.0f, "100%"},   {0.125f, "12%"}, {0.375f, "38%"},
        {0.625f, "62%"}, {0.875f, "88%"},  {0.4f, "40%"},   {0.996f, "100%"},
        {-0.0001f, "0%"},  // no "-0%"
    };
    for (const Case& c : cases) EXPECT_EQ(game::HeaderStatusLabels::SetTextPercent(c.fill), c.text) << c.fill;
}

struct HeaderFixture : ::testing::Test {
    engine::Scene scene{"S", nullptr, 1};
    game::HeaderStatusLabels* header = nullptr;
    game::Bar* energy = nullptr;
    game::Bar* hot = nullptr;
    game::Bar* water = nullptr;
    engine::Label* energyText = nullptr;
    engine::Label* hotText = nullptr;
    engine::Label* waterText = nullptr;

    // Sets the fill on the image before the scene begins, so the header has a level to read at its
    // start. The new label is handed back through the reference.
    game::Bar* MakeBar(const char* name, engine::Label*& label, float fill) {
        engine::Node* n = scene.CreateNode(name);
        auto* bar = n->AddComponent<game::Bar>();
        bar->hotBar = n->AddComponent<engine::Image>();
        bar->hotBar->SetFillAmount(fill);
        label = n->CreateChild("Percent")->AddComponent<engine::Label>();
        return bar;
    }

    void Build(bool mobile) {
        // Set before the scene begins, since the header's setup depends on it. The flag is static
        // and outlives the fixture, so TearDown puts it back to false for later tests.
        game::GameLoader::IsMobile = mobile;
        energy = MakeBar("Energy", energyText, 0.8f);
        hot = MakeBar("Hot", hotText, 0.25f);
        water = MakeBar("Water", waterText, 0.2f);
        header = scene.CreateNode("Header")->AddComponent<game::HeaderStatusLabels>();
        header->energyColor = Color(0.0f, 0.8f, 0.4f, 1.0f);
        header->HotColor = Color(1.0f, 0.4f, 0.2f, 1.0f);
        header->waterColor = Color(0.2f, 0.4f, 1.0f, 1.0f);
        header->lowColor = Color(0.6f, 0.0f, 0.0f, 0.5f);
        header->energyBar = energy;
        header->hotBar = hot;
        header->waterBar = water;
        header->energyText = energyText;
        header->hotText = hotText;
        header->waterText = waterText;
        scene.Begin();
    }
    void TearDown() override { game::GameLoader::IsMobile = false; }

    // The warning colour is the midpoint of lowColor and the label's own colour, but fully opaque
    // instead of averaging the alphas to 0.75. For water that is (0.4, 0.2, 0.5, 1).
    Color Warning(const Color& own) const {
        return {(0.6f + own.r) / 2.0f, (0.0f + own.g) / 2.0f, (0.0f + own.b) / 2.0f, 1.0f};
    }
};

TEST_F(HeaderFixture, OnPhonesTheLabelsStartFromTheBarsAndFollowThem) {
    Build(true);
    EXPECT_EQ(energyText->text, "80%");
    EXPECT_EQ(hotText->text, "25%");
    EXPECT_EQ(waterText->text, "20%");
    // Water starts at 0.2, under its limit, so the warning must show before any change arrives.
    EXPECT_EQ(waterText->color, Warning(header->waterColor));
    energy->SetBar(1.2f);
    EXPECT_EQ(energyText->text, "100%");
    energy->SetBar(-0.1f);
    EXPECT_EQ(energyText->text, "0%");
}

// Both limits are inclusive. Energy and water warn only when low, at 0.3 or less; hotness warns at
// either end, at 0.1 or less and at 0.95 or more.
TEST_F(HeaderFixture, WarningColoursAtTheBoundaries) {
    Build(true);
    struct Case {
        game::Bar* bar;
        engine::Label* label;
        Color own;
        float fill;
        bool warning;
    };
    const Case cases[] = {
        {energy, energyText, header->energyColor, 0.3f, true},
        {energy, energyText, header->energyColor, 0.31f, false},
        {water, waterText, header->waterColor, 0.3f, true},
        {water, waterText, header->waterColor, 0.31f, false},
        {hot, hotText, header->HotColor, 0.1f, true},
        {hot, hotText, header->HotColor, 0.11f, false},
        {hot, hotText, header->HotColor, 0.5f, false},
        {hot, hotText, header->HotColor, 0.94f, false},
        {hot, hotText, header->HotColor, 0.95f, true},
        {hot, hotText, header->HotColor, 1.0f, true},
    };
    for (const Case& c : cases) {
        c.bar->SetBar(c.fill);
        EXPECT_EQ(c.label->color, c.warning ? Warning(c.own) : c.own) << c.fill;
    }
}

TEST_F(HeaderFixture, OnComputersTheLabelsAreHiddenAndLeftAlone) {
    Build(false);
    EXPECT_FALSE(energyText->node->activeSelf());
    EXPECT_FALSE(hotText->node->activeSelf());
    EXPECT_FALSE(waterText->node->activeSelf());
    energy->SetBar(0.5f);
    EXPECT_EQ(energyText->text, "");
    EXPECT_FALSE(energy->ChangeEvent.HasSubscribers());
}

}  // namespace
