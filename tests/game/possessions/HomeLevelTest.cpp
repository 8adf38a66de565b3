#include <gtest/gtest.h>

#include <vector>

#include "game/possessions/HomeLevels.h"
#include "game/world/LocationAction.h"
#include "game/world/PointNavigation.h"
#include "tests/game/possessions/PossessFixture.h"

using game::ItemType;
using game_test::PossessScene;

namespace {

// The home at point 1 starts at +2 base, +2 peak and a 70-energy bed, which belong to
// level 0. Level 1 is item A (id 10), level 2 item B (id 11).
struct Home {
    PossessScene s;
    game::PointNavigation* map = nullptr;
    game::LocationAction* bed = nullptr;
    game::HomeLevels* ext = nullptr;

    Home() {
        s.AddItem(10, "A");
        s.AddItem(11, "B");
        s.AddItem(12, "C");
        map = s.scene.CreateNode("Map")->AddComponent<game::PointNavigation>();
        map->state = &s.state;
        map->wayPoints.resize(2);
        map->wayPoints[1].PlusBasicHotness = 2.0f;
        map->wayPoints[1].PlusMaxHotness = 2.0f;
        bed = s.scene.CreateNode("Bed")->AddComponent<game::LocationAction>();
        bed->statusManager = s.sm;
        bed->fourStatuses = {0.0f, 0.0f, 70.0f, -12.0f};
        ext = s.scene.CreateNode("Home")->AddComponent<game::HomeLevels>();
        ext->pim = s.pim;
        ext->pn = map;
        ext->homeId = 1;
        ext->sleepAction = bed;
        ext->homeHotnessLevel = {{false, -1, 0, 0, 0}, {false, 10, -3, -2, 5}, {false, 11, -6, -4, 10}};
        ext->maxlevel = 0;
        s.Begin();
    }

    struct Seen {
        int level;
        float basic;
        float max;
        float energy;
    };
    Seen Now() const {
        return {ext->Level(), map->wayPoints[1].PlusBasicHotness, map->wayPoints[1].PlusMaxHotness,
                bed->fourStatuses.Energy};
    }
};

}  // namespace

TEST(HomeLevels, TheHomeStandsAtTheHighestLevelWhoseItemIsOwned) {
    Home h;
    struct Step {
        int id;
        ItemType to;
        Home::Seen seen;
    };
    const std::vector<Step> walk = {
        {11, ItemType::possessed, {2, -2, -4, 80}},  // B first: straight to the top
        {10, ItemType::possessed, {2, -2, -4, 80}},  // A afterwards keeps it there
        {11, ItemType::selling, {2, -2, -4, 80}},   // listing is another owned change
        {10, ItemType::selling, {2, -2, -4, 80}},
        {11, ItemType::sold, {1, 0, -1, 75}},       // B sold: down to A's level
        {12, ItemType::possessed, {1, 0, -1, 75}},   // an item without a level changes nothing
        {10, ItemType::sold, {0, 2, 2, 70}},        // A sold: the bare home, exactly as configured
        {10, ItemType::possessed, {1, 0, -1, 75}},   // bought again
        {10, ItemType::possessed, {1, 0, -1, 75}},
    };
    for (const Step& step : walk) {
        SCOPED_TRACE(step.id * 10 + static_cast<int>(step.to));
        h.s.pim->ChangeItemType(step.to, step.id);
        const Home::Seen now = h.Now();
        EXPECT_EQ(now.level, step.seen.level);
        EXPECT_FLOAT_EQ(now.basic, step.seen.basic);
        EXPECT_FLOAT_EQ(now.max, step.seen.max);
        EXPECT_FLOAT_EQ(now.energy, step.seen.energy);
    }
}

// Selling a lower level's item below the current level only clears its flag.
TEST(HomeLevels, LosingALowerLevelKeepsTheHigherOne) {
    Home h;
    h.s.pim->ChangeItemType(ItemType::possessed, 10);
    h.s.pim->ChangeItemType(ItemType::possessed, 11);
    h.s.pim->ChangeItemType(ItemType::sold, 10);
    EXPECT_EQ(h.Now().level, 2);
    EXPECT_FALSE(h.ext->homeHotnessLevel[1].IsHave);
    EXPECT_FLOAT_EQ(h.Now().energy, 80.0f);
    h.s.pim->ChangeItemType(ItemType::sold, 11);
    EXPECT_EQ(h.Now().level, 0);
    EXPECT_FLOAT_EQ(h.Now().basic, 2.0f);
}
