/*
 * Checks that an icon shows one sprite between two times of day and another outside them. The
 * fixture tests call FirstCheckTime, which sets the sprite whatever the flag said before, and then
 * OnCheckTime, which sets it only when day turns to night or back. The last test wires a real
 * StatusManager instead, so the same changes arrive through its events, and also checks that a
 * destroyed icon has unsubscribed.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/views/DayNightIcon.h"
#include "game/state/ClockTime.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"

namespace {

using game::ClockTime;

// No status manager is wired here, so the time moves only through the handlers a test calls
// itself.
struct DayNightFixture : ::testing::Test {
    engine::Scene scene{"S", nullptr, 1};
    game::DayNightIcon* dayNight = nullptr;
    engine::Image* icon = nullptr;

    void SetUp() override {
        engine::Node* n = scene.CreateNode("DayNight");
        icon = n->AddComponent<engine::Image>();
        dayNight = n->AddComponent<game::DayNightIcon>();
        dayNight->icon = icon;
        dayNight->minTime = {6, 0};
        dayNight->maxTime = {18, 30};
        dayNight->daySprite = "Sun";
        dayNight->nightSprite = "Moon";
        scene.Begin();
    }
};

// Day lies strictly between minTime and maxTime: 06:00 and 18:30 are still Moon, 06:01 and 18:29
// are Sun.
TEST_F(DayNightFixture, BothBoundariesCountAsNight) {
    struct Case {
        int h, m;
        const char* sprite;
    };
    const Case cases[] = {
        {6, 0, "Moon"}, {6, 1, "Sun"}, {12, 0, "Sun"}, {18, 29, "Sun"}, {18, 30, "Moon"}, {0, 0, "Moon"},
    };
    for (const Case& c : cases) {
        dayNight->FirstCheckTime(ClockTime(3, c.h, c.m));
        EXPECT_EQ(icon->sprite, c.sprite) << c.h << ":" << c.m;
    }
}

TEST_F(DayNightFixture, TheIconChangesOncePerTransition) {
    dayNight->FirstCheckTime(ClockTime(0, 5, 0));
    EXPECT_EQ(icon->sprite, "Moon");
    dayNight->OnCheckTime(ClockTime(0, 5, 59));
    // A marker no handler would write: if it survives a check, the sprite was not assigned again.
    icon->sprite = "Touched";
    dayNight->OnCheckTime(ClockTime(0, 6, 0));
    EXPECT_EQ(icon->sprite, "Touched");  // still night: nothing is set again
    dayNight->OnCheckTime(ClockTime(0, 6, 1));
    EXPECT_EQ(icon->sprite, "Sun");
    EXPECT_TRUE(dayNight->IsDay);
    icon->sprite = "Touched";
    dayNight->OnCheckTime(ClockTime(0, 14, 0));
    EXPECT_EQ(icon->sprite, "Touched");
    dayNight->OnCheckTime(ClockTime(0, 18, 30));
    EXPECT_EQ(icon->sprite, "Moon");
    EXPECT_FALSE(dayNight->IsDay);
}

// The first check has to correct IsDay as well as the sprite. If the flag stayed true at 05:00,
// the 07:00 check would see no change and leave the Moon up.
TEST_F(DayNightFixture, AStartingFlagAtOddsWithTheClockDoesNotLeaveTheWrongIconForADay) {
    dayNight->IsDay = true;  // as the scene had it
    dayNight->FirstCheckTime(ClockTime(0, 5, 0));
    EXPECT_EQ(icon->sprite, "Moon");
    dayNight->OnCheckTime(ClockTime(0, 7, 0));
    EXPECT_EQ(icon->sprite, "Sun");
}

TEST(DayNightClock, FirstCheckAtCreationThenFollowsTheClockEvents) {
    // Declared before the scene so that it is destroyed after it; the manager holds a pointer to
    // it.
    game::GameState state;
    engine::Scene scene{"S", nullptr, 1};
    auto* sm = scene.CreateNode("Statues")->AddComponent<game::StatusManager>();
    sm->state = &state;
    engine::Node* n = scene.CreateNode("DayNight");
    auto* icon = n->AddComponent<engine::Image>();
    auto* dayNight = n->AddComponent<game::DayNightIcon>();
    dayNight->icon = icon;
    dayNight->sm = sm;
    dayNight->minTime = {6, 0};
    dayNight->maxTime = {19, 0};
    dayNight->daySprite = "Sun";
    dayNight->nightSprite = "Moon";
    scene.Begin();
    EXPECT_EQ(icon->sprite, "Moon");  // a new game starts at 05:00
    // Raises the event by hand without moving the manager's own clock, which shows that the icon
    // goes by the time passed to it.
    sm->CheckNowTimeEvent.Invoke(ClockTime(0, 6, 1));
    EXPECT_EQ(icon->sprite, "Sun");
    // A loaded game's time, set outright after the icon woke: back to night at 22:00, and
    // to day again at noon, with no dawn or dusk in between to pass.
    sm->Restore(ClockTime(3, 22, 0), game::FourStatuses(100.0f, 20.0f, 80.0f, 80.0f), 15.0f, false, true, 18.0f);
    EXPECT_EQ(icon->sprite, "Moon");
    EXPECT_FALSE(dayNight->IsDay);
    sm->Set_cTime(ClockTime(4, 12, 0));
    EXPECT_EQ(icon->sprite, "Sun");
    // The manager outlives the icon here, so a subscription left behind would call into a
    // destroyed component. The events are looked at after a tick has followed Destroy.
    n->Destroy();
    scene.Tick(0.1f);
    EXPECT_FALSE(sm->CheckNowTimeEvent.HasSubscribers());
    EXPECT_FALSE(sm->StatusesSetEvent.HasSubscribers());
}

}  // namespace
