// The travel panel built from the shipped map, driven the way a player (or the headless
// driver) does it: through hit testing on the node paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/DataFiles.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/feedback/MessageManager.h"
#include "game/views/TravelPanel.h"
#include "game/ui/ScrollUpDown.h"
#include "game/world/LocationActionManager.h"
#include "game/world/MapContent.h"
#include "game/world/PointNavigation.h"
#include "tests/game/core/TestSound.h"

namespace {

struct PanelFixture {
    game_test::TestSound sound;
    game::GameState state;  // outlives the scene, as the scene's own does
    engine::Scene scene{"Test", nullptr, 1};
    engine::EventSystem* events = scene.AddHook<engine::EventSystem>();
    game::MapContent city;
    game::StatusManager* sm = nullptr;
    game::MessageManager* feed = nullptr;
    game::TravelPanelParts parts;

    // cardsHeight: a stand-in for the place's cards under the map.
    explicit PanelFixture(bool portrait, float cardsHeight = 0.0f, engine::Vector2 size = {}) {
        sound.Attach(scene, {"CantTip", "EnterB", "Spend_Money", "ButtonClick", "LabelChose", "LabelNotChose"});
        scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        feed = scene.CreateNode("Feed")->AddComponent<game::MessageManager>();
        sm = scene.CreateNode("Statue")->AddComponent<game::StatusManager>();
        sm->state = &state;
        sm->ToggleSetTimePass(false);
        std::vector<std::string> problems;
        city = game::MapContent::Load(engine::DataFiles::Folder("content"), problems);
        engine::Canvas* canvas = engine::Canvas::Create(scene, "World", engine::RenderMode::WorldSpace);
        if (size.x <= 0.0f) size = portrait ? engine::Vector2{420, 600} : engine::Vector2{1180, 1000};
        canvas->node->rect.sizeDelta = size;
        parts = game::TravelPanel::Build(canvas->node, city, portrait);
        parts.navigation->statusManager = sm;
        // The player's point is the game state's, set as the scene's wiring sets it.
        parts.navigation->state = &state;
        parts.navigation->NowPointIndex() = city.startIndex;
        // The card list as the place actions build it: a manager with a fitting layout
        // under Cards, which lays the scroll content out when it shows a place's cards.
        engine::Node* list = parts.cards->CreateChild("ActionList");
        auto* layout = list->AddComponent<engine::VerticalLayout>();
        layout->fitHeight = true;
        auto* manager = list->AddComponent<game::LocationActionManager>();
        manager->scrollContentRect = &parts.content->rect;
        parts.navigation->locationAM = manager;
        if (cardsHeight > 0.0f) list->CreateChild("Filler")->rect.sizeDelta = {10.0f, cardsHeight};
        scene.Begin();
        Frame();
    }

    void Frame() {
        scene.Tick(1.0f / 60.0f);
        scene.LateFrame();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // A tap as the driver makes it, then the frame that delivers it.
    void Tap(const std::string& path) {
        engine::Node* n = scene.Find("World/TravelPanel/" + path);
        ASSERT_NE(n, nullptr) << path;
        const engine::TapResult r = events->Tap(n);
        ASSERT_TRUE(r.ok()) << path << ": " << r.error << " " << r.detail;
        Frame();
    }

    void ShowMap() {
        Tap("Map/ScrollButton");
        Frames(120);
    }

    int Place(const char* id) const { return city.IndexOf(id); }
};

// The chip's rectangle in the map's space.
struct Box {
    engine::Vector2 min, max;
};

Box ChipBox(const engine::Node* chip) {
    const engine::Vector2 c = chip->rect.LocalPosition();
    const engine::Vector2 half = chip->rect.Size() * 0.5f;
    return {c - half, c + half};
}

}  // namespace

bool Apart(const Box& a, const Box& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

struct PanelSize {
    engine::Vector2 size;
    bool portrait;
};

void PrintTo(const PanelSize& p, std::ostream* os) {
    *os << p.size.x << "x" << p.size.y << (p.portrait ? " upright" : " wide");
}

class TravelPanelLayout : public ::testing::TestWithParam<PanelSize> {};

TEST_P(TravelPanelLayout, EveryPlaceChipLiesInsideTheMapClearOfTheOthersAndOfTheRoadLabels) {
    const PanelSize& p = GetParam();
    PanelFixture f(p.portrait, 0.0f, p.size);
    ASSERT_EQ(f.parts.points.size(), f.city.places.size());
    const engine::Vector2 half = f.parts.map->rect.Size() * 0.5f;
    // The whole city is in view in the down state.
    EXPECT_NEAR(f.parts.map->rect.Size().y, f.parts.scroll->node->rect.Size().y, 0.5f);
    std::vector<Box> labels;
    std::size_t captions = 0;
    if (engine::Node* group = f.parts.map->FindChild("RoadLabels")) {
        captions = group->childCount();
        for (const auto& tag : group->children()) {
            if (tag->activeSelf()) labels.push_back(ChipBox(tag.get()));
        }
    }
    // Every road has its minutes; the wide map shows them all, a small upright one most
    // (a caption with no room is dropped rather than hidden under a chip).
    EXPECT_EQ(captions, f.city.roads.size());
    const engine::Vector2 mapSize = f.parts.map->rect.Size();
    if (!p.portrait) {
        EXPECT_EQ(labels.size(), captions) << "roads without their minutes";
    } else if (mapSize.x >= 400.0f && mapSize.y >= 400.0f) {
        EXPECT_GE(labels.size() * 4, captions * 3) << labels.size() << " of " << captions;
    }
    for (std::size_t j = 0; j < labels.size(); ++j) {
        EXPECT_TRUE(labels[j].min.x >= -half.x && labels[j].max.x <= half.x && labels[j].min.y >= -half.y &&
                    labels[j].max.y <= half.y)
            << "road label " << j << " sticks out of the map";
        for (std::size_t k = j + 1; k < labels.size(); ++k) EXPECT_TRUE(Apart(labels[j], labels[k])) << j << " " << k;
    }
    for (std::size_t i = 0; i < f.parts.points.size(); ++i) {
        const engine::Node* chip = f.parts.points[i];
        EXPECT_EQ(chip, f.scene.Find("World/TravelPanel/Scroll/Content/Map/Point_" + f.city.places[i].id));
        const Box a = ChipBox(chip);
        EXPECT_GE(a.min.x, -half.x) << chip->name;
        EXPECT_GE(a.min.y, -half.y) << chip->name;
        EXPECT_LE(a.max.x, half.x) << chip->name;
        EXPECT_LE(a.max.y, half.y) << chip->name;
        for (std::size_t j = i + 1; j < f.parts.points.size(); ++j) {
            const Box b = ChipBox(f.parts.points[j]);
            EXPECT_TRUE(Apart(a, b)) << chip->name << " overlaps " << f.parts.points[j]->name;
        }
        for (std::size_t j = 0; j < labels.size(); ++j) {
            EXPECT_TRUE(Apart(a, labels[j])) << chip->name << " hides road label " << j;
        }
    }
    const engine::Vector2 marker = f.parts.marker->rect.WorldPosition();
    const engine::Vector2 start = f.parts.points[static_cast<std::size_t>(f.city.startIndex)]->rect.WorldPosition();
    EXPECT_NEAR(marker.x, start.x, 1e-3f);
    EXPECT_NEAR(marker.y, start.y, 1e-3f);
    // Standing on any place, the marker is inside the map.
    for (const engine::Node* chip : f.parts.points) {
        f.parts.marker->rect.anchoredPosition = chip->rect.anchoredPosition;
        const engine::Vector2 lo = f.parts.marker->rect.LocalPosition() + f.parts.marker->rect.LocalMin();
        const engine::Vector2 hi = lo + f.parts.marker->rect.Size();
        EXPECT_TRUE(lo.x >= -half.x && hi.x <= half.x && lo.y >= -half.y && hi.y <= half.y) << "marker at " << chip->name;
    }
}

// The sizes the panel is built at: beside the phone on wide and narrower screens, and
// inside the upright phone's screen, tall or short.
INSTANTIATE_TEST_SUITE_P(Sizes, TravelPanelLayout,
                         ::testing::Values(PanelSize{{1180, 1000}, false}, PanelSize{{930, 1010}, false},
                                           PanelSize{{420, 600}, true}, PanelSize{{428, 400}, true}),
                         [](const ::testing::TestParamInfo<PanelSize>& info) {
                             return "Size" + std::to_string(info.index);
                         });

TEST(TravelPanel, StartsOnTheCardsAndTheArrowFlipsToTheMap) {
    PanelFixture f(false, 600.0f);
    EXPECT_TRUE(f.parts.scrollUpDown->GetIsUp());
    EXPECT_LT(f.parts.scroll->verticalNormalizedPosition(), 0.01f);
    // The map's points are out of view behind the cards' end: a tap cannot reach them.
    EXPECT_FALSE(f.events->Tap(f.parts.points[static_cast<std::size_t>(f.Place("park"))]).ok());

    f.ShowMap();
    EXPECT_FALSE(f.parts.scrollUpDown->GetIsUp());
    EXPECT_GT(f.parts.scroll->verticalNormalizedPosition(), 0.99f);
}

TEST(TravelPanel, TappingAPlaceWalksThereAndBringsTheCardsBack) {
    PanelFixture f(false);
    f.ShowMap();
    f.sound.Played();
    f.Tap("Scroll/Content/Map/Point_store");
    EXPECT_TRUE(f.parts.navigation->Moving());
    EXPECT_EQ(f.sound.Played(), std::vector<std::string>{"EnterB"});
    f.Frames(120);
    EXPECT_FALSE(f.parts.navigation->Moving());
    EXPECT_EQ(f.parts.navigation->NowPointIndex(), f.Place("store"));
    EXPECT_EQ(f.sm->NowTime().TransToMinutes(), 5 * 60 + 10);
    EXPECT_EQ(f.parts.placeTitle->text, "便利店");
    EXPECT_TRUE(f.parts.scrollUpDown->GetIsUp());
    const engine::Vector2 marker = f.parts.marker->rect.WorldPosition();
    const engine::Vector2 store = f.parts.points[static_cast<std::size_t>(f.Place("store"))]->rect.WorldPosition();
    EXPECT_NEAR(marker.x, store.x, 1e-3f);
    EXPECT_NEAR(marker.y, store.y, 1e-3f);
}

TEST(TravelPanel, TheTaxiToggleReachesTheSiteAndRefusesThePark) {
    PanelFixture f(false);
    f.ShowMap();
    f.Tap("Map/TaxiToggle");
    EXPECT_TRUE(f.parts.navigation->Taxi());
    EXPECT_TRUE(f.parts.taxiToggle->isOn());
    EXPECT_FALSE(f.parts.walkToggle->isOn());

    f.feed->TakePosted();
    f.sound.Played();
    f.Tap("Scroll/Content/Map/Point_park");
    EXPECT_FALSE(f.parts.navigation->Moving());
    EXPECT_EQ(f.sound.Played(), std::vector<std::string>{"CantTip"});

    // home - store - site on the ring road: 55 minutes, a ¥16 ride of 18 minutes.
    f.Tap("Scroll/Content/Map/Point_site");
    EXPECT_TRUE(f.parts.navigation->Moving());
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 200.0f - 16.0f);
    f.Frames(120);
    EXPECT_EQ(f.parts.navigation->NowPointIndex(), f.Place("site"));
    EXPECT_EQ(f.sm->NowTime().TransToMinutes(), 5 * 60 + 18);

    f.ShowMap();
    f.Tap("Map/WalkToggle");
    EXPECT_FALSE(f.parts.navigation->Taxi());
    f.sound.Played();
    f.Tap("Scroll/Content/Map/Point_home");
    EXPECT_EQ(f.sound.Played(), std::vector<std::string>{"CantTip"});
}

namespace {

// A node's top and bottom edges in world units.
std::pair<float, float> WorldTopBottom(const engine::Node* n) {
    const engine::Vector2 lo = n->rect.LocalToWorld(n->rect.LocalMin());
    const engine::Vector2 hi = n->rect.LocalToWorld(n->rect.LocalMin() + n->rect.Size());
    return {std::max(lo.y, hi.y), std::min(lo.y, hi.y)};
}

}  // namespace

// However many cards a place has, the up state shows its name at the top of the view and
// the cards from the first, with none of the map; a list longer than its window scrolls
// inside it.
TEST(TravelPanel, TheUpStateShowsThePlacesNameAndItsFirstCards) {
    for (const bool portrait : {false, true}) {
        PanelFixture f(portrait, 1500.0f);
        f.Frames(60);
        const auto view = WorldTopBottom(f.parts.scroll->node);
        const auto header = WorldTopBottom(f.scene.Find("World/TravelPanel/Scroll/Content/CardsHeader"));
        const auto map = WorldTopBottom(f.parts.map);
        const auto cards = WorldTopBottom(f.parts.cards);
        const float px = 1.0f / engine::kPixelsPerWorldUnit;
        EXPECT_NEAR(header.first, view.first, px) << portrait;
        EXPECT_GE(map.second, view.first - px) << "the map is out of view, " << portrait;
        EXPECT_NEAR(cards.second, view.second, px) << portrait;
        // The list is longer than its window: it scrolls there, not the panel.
        const float before = f.parts.cards->GetChild(0)->rect.anchoredPosition.y;
        engine::PointerEventData e;
        e.wheelDelta = -2.0f;
        f.parts.cardsScroll->OnScroll(e);
        EXPECT_GT(f.parts.cards->GetChild(0)->rect.anchoredPosition.y, before) << portrait;
        EXPECT_NEAR(WorldTopBottom(f.scene.Find("World/TravelPanel/Scroll/Content/CardsHeader")).first, view.first, px);
    }
}
