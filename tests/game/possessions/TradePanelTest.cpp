// The panel the shop's confirmation and the market's listing share: made on a kit panel
// with one call, resting when the scene starts, flying out of the tapped entry to its own
// place and back, one flight at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/possessions/TradePanel.h"
#include "tests/game/core/TestSound.h"

namespace {

using game::ConfirmLook;
using game::ConfirmPanel;
using game::Spot;

// World positions come back through the parents' transforms: equal to a thousandth.
::testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b) {
    if ((a - b).Length() < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class Probe final : public game::TradePanel {
public:
    int yes = 0;
    int no = 0;
    void Yes() override { ++yes; }
    void No() override { ++no; }
    void Open(const engine::RectTransform* from) { Run(FlyOpen(from)); }
    void Close(const engine::RectTransform* from) { Run(FlyClose(from)); }
};

class TradePanelTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    game_test::TestSound sound;
    engine::Scene scene{"Trade", nullptr, 1};
    engine::EventSystem* events = scene.AddHook<engine::EventSystem>();
    engine::Canvas* canvas = nullptr;
    engine::Node* entry = nullptr;
    Probe* probe = nullptr;
    engine::Vector2 place;  // where the panel was built

    void SetUp() override {
        sound.Attach(scene, {"Ok", "Quit"});
        canvas = engine::Canvas::Create(scene, "Screen", engine::RenderMode::ScreenSpace);
        entry = canvas->node->CreateChild("Entry");
        entry->rect.anchoredPosition = {-300, -200};
        entry->rect.sizeDelta = {200, 100};
        ConfirmLook look;
        look.spot = Spot::At({0.5f, 0.5f}, {0, 40}, {380, 440});
        const ConfirmPanel panel = ConfirmPanel::Build(canvas->node, look);
        probe = game::TradePanel::On<Probe>(panel, nullptr, nullptr);
        place = panel.node->rect.WorldPosition();
        scene.Begin();
        Frames(1);
    }
    void TearDown() override { game::AudioManager::instance = nullptr; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Tick(kDt);
            scene.LateFrame();
        }
    }
    // Past the flight's 0.3 s.
    void Land() { Frames(30); }
    engine::CanvasGroup& Group() const { return *probe->panel.group; }
    engine::RectTransform& Rect() const { return probe->panel.node->rect; }
};

TEST_F(TradePanelTest, TheControllerSitsOnThePanelAndTakesItsAnswers) {
    EXPECT_EQ(probe->node, probe->panel.node);
    EXPECT_EQ(probe->panel.node->GetComponent<engine::CanvasGroup>(), probe->panel.group);
    struct Case {
        const char* tap;
        int yes, no;
    };
    for (const Case& c : std::vector<Case>{{"ConfirmButton", 1, 0}, {"CancelButton", 1, 1}}) {
        SCOPED_TRACE(c.tap);
        probe->Open(nullptr);
        Land();
        ASSERT_TRUE(events->Tap(probe->panel.node->FindChild(c.tap)).ok());
        Frames(1);
        EXPECT_EQ(probe->yes, c.yes);
        EXPECT_EQ(probe->no, c.no);
    }
}

TEST_F(TradePanelTest, RestsClosedAtItsPlaceThenFliesOutOfTheEntryAndBackIntoIt) {
    EXPECT_FLOAT_EQ(Group().alpha, 0.0f);
    EXPECT_FALSE(Group().interactable);
    EXPECT_FALSE(Group().blocksRaycasts);
    EXPECT_EQ(Rect().localScale, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(Near(probe->Home(), place));
    // Closed, it takes no tap.
    EXPECT_FALSE(events->Tap(probe->panel.node->FindChild("ConfirmButton")).ok());

    const engine::Vector2 from = entry->rect.WorldPosition();
    probe->Open(&entry->rect);
    Frames(1);
    const float gone = (Rect().WorldPosition() - from).Length() / (place - from).Length();
    EXPECT_LT(gone, 0.3f);  // √(t ÷ T) of one frame: still near the entry
    EXPECT_FALSE(Group().interactable);
    EXPECT_TRUE(Group().blocksRaycasts);
    Land();
    EXPECT_TRUE(Near(Rect().WorldPosition(), place));
    EXPECT_EQ(Rect().localScale, (engine::Vector2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Group().alpha, 1.0f);
    EXPECT_TRUE(Group().interactable);

    probe->Close(&entry->rect);
    EXPECT_FALSE(Group().interactable);  // no second answer while it flies back
    Land();
    EXPECT_TRUE(Near(Rect().WorldPosition(), from));
    EXPECT_EQ(Rect().localScale, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(Group().alpha, 0.0f);
    EXPECT_FALSE(Group().blocksRaycasts);
    EXPECT_TRUE(Near(probe->Home(), place));  // the next flight opens to the same place
}

TEST_F(TradePanelTest, ANewFlightStopsTheOneUnderWay) {
    probe->Open(&entry->rect);
    Frames(3);
    probe->Close(&entry->rect);
    Land();
    Land();
    // The open did not carry on under the close and bring the panel back.
    EXPECT_FLOAT_EQ(Group().alpha, 0.0f);
    EXPECT_EQ(Rect().localScale, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_FALSE(Group().interactable);
    EXPECT_FALSE(Group().blocksRaycasts);
}

TEST_F(TradePanelTest, APanelWithoutItsCanvasGroupStaysWhereItIs) {
    engine::Node* bare = canvas->node->CreateChild("Bare");
    auto* alone = game::TradePanel::On<Probe>({.node = bare}, nullptr, nullptr);
    Frames(1);  // its Start
    alone->Open(&entry->rect);
    Land();
    EXPECT_EQ(bare->rect.localScale, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(Near(alone->Home(), bare->rect.WorldPosition()));
}

}  // namespace
