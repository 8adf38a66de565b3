/*
 * Checks how the pay of a kitchen shift adds up until the lounge card opens. The fixture wires two
 * action cards, a two-point map and the lounge rule to one shared game state, then begins the
 * scene. A test presses the shift's yes button, lets the time pass run out or cuts it short, and
 * reads the running sum, the card's flags and the notices. The starting point and the saved sum
 * choose between a new game, a player who is elsewhere and a loaded game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/StaffLounge.h"
#include "game/world/PointNavigation.h"
#include "tests/game/world/LocationActionFixture.h"

using game::LocationAction;
using game::StaffLounge;
using game_test::ActionScene;
using game_test::kMapIcon;
using game_test::kMoneyIcon;
using game_test::Notice;
using Names = std::vector<std::string>;

namespace {

const std::string kUnlocked = "由于您这些天的贡献，现在起您可以进入员工休息室。";

// The fast-food place (point 0) with its kitchen shift paying ¥120 and the lounge; the
// player's home (point 1) offers neither.
struct Fixture {
    ActionScene s;
    LocationAction* lounge = nullptr;
    LocationAction* shift = nullptr;
    StaffLounge* mfc = nullptr;
    game::PointNavigation* map = nullptr;

    Fixture(int playerPoint, float savedSum) {
        lounge = s.AddCard("Lounge", 0);
        lounge->IsActive = false;
        shift = s.AddCard("Shift", 1);
        shift->fourStatuses = {120.0f, 0.0f, -10.0f, 0.0f};
        map = s.scene.CreateNode("Map")->AddComponent<game::PointNavigation>();
        map->statusManager = s.sm;
        map->state = &s.state;
        map->locationAM = s.manager;
        game::WayPoint fastfood;
        fastfood.index = 0;
        fastfood.id = "fastfood";
        // These are the numbers given to AddCard above, so this point offers the lounge and the
        // shift, while home's list stays empty.
        fastfood.ActionList = {0, 1};
        game::WayPoint home;
        home.index = 1;
        home.id = "home";
        map->wayPoints = {fastfood, home};
        map->NowPointIndex() = playerPoint;
        mfc = s.scene.CreateNode("StaffLounge")->AddComponent<StaffLounge>();
        mfc->sleepAction = lounge;
        mfc->workAction = shift;
        mfc->MoneyThreshold = 300.0f;
        mfc->pointNavigation = map;
        mfc->state = &s.state;
        // The state has to be assigned first, because an unwired lounge keeps nothing that is
        // written to it. The sum has to be in place before Begin for the loaded-game test, where
        // 300 opens the card from the start.
        mfc->MoneySum() = savedSum;
        s.Begin();
    }

    void Shift() {
        shift->OnYesButtonClick();
        s.RunPass();
    }
};

}  // namespace

TEST(StaffLounge, UnlocksOnceWhenTheThirdShiftEnds) {
    Fixture f(0, 0.0f);
    EXPECT_FALSE(f.lounge->node->activeSelf());
    f.Shift();
    f.Shift();
    EXPECT_FLOAT_EQ(f.mfc->MoneySum(), 240.0f);
    EXPECT_FALSE(f.lounge->IsActive);
    // Empties both records, so the exact lists checked below hold the third shift alone.
    f.s.TakeNotices();
    f.s.Played();

    f.Shift();  // 360 >= 300
    EXPECT_NEAR(f.mfc->MoneySum(), 360.0f, 0.01f);
    EXPECT_TRUE(f.lounge->IsActive);
    EXPECT_TRUE(f.lounge->node->activeSelf());  // the player is here: shown at once
    const std::vector<Notice> notices = f.s.TakeNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], (Notice{kMapIcon, kUnlocked, -1.0f}));
    EXPECT_EQ(notices[1].icon, kMoneyIcon);
    EXPECT_EQ(f.s.Played(), (Names{"Ok", "Ok", "Earn_Money"}));  // the shift's start, the unlock, the pay

    f.Shift();
    for (const Notice& n : f.s.TakeNotices()) EXPECT_NE(n.text, kUnlocked);
}

TEST(StaffLounge, CountsOnlyWhatACutShortShiftPaid) {
    Fixture f(1, 250.0f);
    f.shift->OnYesButtonClick();
    // A quarter of the shift pays 120 * 15 / 60 = 30, so 250 becomes 280, still 20 short. Counting
    // the full 120 would give 370 and open the lounge too early.
    f.s.Frames(2);  // 15 of 60 minutes: ¥30
    f.s.sm->StopTimePassing();
    EXPECT_NEAR(f.mfc->MoneySum(), 280.0f, 0.01f);
    EXPECT_FALSE(f.lounge->IsActive);

    f.shift->OnYesButtonClick();
    f.s.RunPass();
    EXPECT_TRUE(f.lounge->IsActive);
    // Elsewhere on the map: unlocked, but the cards there stay as they are.
    EXPECT_FALSE(f.lounge->node->activeSelf());
}

TEST(StaffLounge, ALoadedGamePastTheThresholdOpensTheLoungeSilently) {
    Fixture f(0, 300.0f);
    EXPECT_TRUE(f.lounge->IsActive);
    EXPECT_TRUE(f.lounge->node->activeSelf());  // the map's first refresh shows it
    EXPECT_TRUE(f.s.TakeNotices().empty());
    f.Shift();
    for (const Notice& n : f.s.TakeNotices()) EXPECT_NE(n.text, kUnlocked);
    EXPECT_FLOAT_EQ(f.mfc->MoneySum(), 300.0f);  // no longer counted once open
}
