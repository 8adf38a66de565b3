#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sidegame/DailyQuest.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/Tower.h"
#include "tests/game/sidegame/SideGameFixture.h"

using game::TimeSchedule;
using game_test::kGameIcon;
using game_test::SideNotice;
using game_test::SideScene;
using Names = std::vector<std::string>;

TEST(DailyQuestManager, RegeneratesWithGameTimeUpToTheCap) {
    SideScene s;
    s.progress.strengthValue = 100.0f;
    s.Begin();
    EXPECT_EQ(s.strengthText->text, "(100/160)");
    s.Advance(90);  // 1.5 hours at 8 an hour
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 112.0f);
    EXPECT_EQ(s.strengthText->text, "(112/160)");
    s.Advance(24 * 60);
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 160.0f);
    // At the cap a tick still writes the label.
    s.strengthText->text = "stale";
    s.Advance(1);
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 160.0f);
    EXPECT_EQ(s.strengthText->text, "(160/160)");
}

TEST(DailyQuestManager, ChangeRefusesToGoBelowZeroAndCapsGains) {
    SideScene s;
    s.progress.strengthValue = 30.0f;
    s.Begin();
    EXPECT_FALSE(s.pool->ChangeStrengthValue(-31.0f));
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 30.0f);
    EXPECT_TRUE(s.pool->ChangeStrengthValue(-30.0f));
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 0.0f);
    EXPECT_TRUE(s.pool->ChangeStrengthValue(500.0f));
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 160.0f);

    EXPECT_FALSE(s.pool->Restore(-1.0f));
    EXPECT_FALSE(s.pool->Restore(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(s.pool->Restore(999.0f));
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 160.0f);
}

// A quest costing exactly what is left starts and leaves none; one costing a point more
// is refused with the stamina text, the label untouched.
TEST(DailyQuest, CostingExactlyTheStaminaLeftStartsOneMoreIsRefused) {
    SideScene s;
    s.progress.strengthValue = 40.0f;
    auto exact = s.AddQuest("Exact", 40, {2, 0}, 240);
    auto dear = s.AddQuest("Dear", 41, {1, 0}, 100);
    s.Begin();
    EXPECT_EQ(exact.time->text, "2小时");
    EXPECT_EQ(exact.cost->text, "40体力");

    s.progress.strengthValue = 40.0f;
    s.pool->WriteLabel();
    dear.quest->OnButtonClick();
    EXPECT_EQ(s.Played(), Names{"CantTip"});
    EXPECT_EQ(s.TakeNotices(), (std::vector<SideNotice>{{kGameIcon, "主人，体力不够啦，请等待体力恢复吧！", -1.0f}}));
    EXPECT_EQ(s.strengthText->text, "(40/160)");
    EXPECT_FALSE(s.sm->IsTimeAtPassing);
    EXPECT_TRUE(dear.button->interactable);

    exact.quest->OnButtonClick();
    EXPECT_EQ(s.Played(), Names{"ButtonClick"});
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 0.0f);
    EXPECT_EQ(s.strengthText->text, "(0/160)");
    EXPECT_TRUE(s.sm->IsTimeAtPassing);
    EXPECT_FALSE(exact.button->interactable);
}

// The run drains its overlay, pays exactly its reward on the step that brings it to 120
// minutes, and hands its button back; stamina comes back during the quest's own hours.
TEST(DailyQuest, RunsItsLengthThenPaysAndIsReadyAgain) {
    SideScene s;
    auto q = s.AddQuest("Long", 60, {2, 0}, 240);
    s.Begin();
    q.quest->OnButtonClick();
    s.Played();
    s.Advance(60);
    EXPECT_FLOAT_EQ(q.front->fillAmount(), 0.5f);
    EXPECT_TRUE(q.quest->Running());
    EXPECT_EQ(s.stones->StoneNumber(), 3200);
    s.Advance(59);
    EXPECT_TRUE(q.quest->Running());
    s.Played();
    s.Advance(5);  // past the end in one step
    EXPECT_FALSE(q.quest->Running());
    EXPECT_EQ(s.stones->StoneNumber(), 3440);
    EXPECT_EQ(s.Played(), Names{"Ok"});
    EXPECT_FLOAT_EQ(q.front->fillAmount(), 1.0f);
    EXPECT_TRUE(q.button->interactable);
    EXPECT_NEAR(s.progress.strengthValue, 100.0f + 124.0f / 60.0f * 8.0f, 1e-3f);
    s.Advance(120);
    EXPECT_EQ(s.stones->StoneNumber(), 3440);  // paid once
}

TEST(DailyQuest, RefusesWhileBusyWithTheBusyText) {
    SideScene s;
    auto q = s.AddQuest("Q", 20, {0, 30}, 80);
    auto t = s.AddTower(300);
    s.Begin();
    s.sm->AddTime(30);
    q.quest->OnButtonClick();
    EXPECT_EQ(s.TakeNotices(), (std::vector<SideNotice>{{kGameIcon, "主人，当前忙，请等待其他活动完成...", 2.0f}}));
    t.tower->OnButtonClick();
    EXPECT_EQ(s.TakeNotices(), (std::vector<SideNotice>{{kGameIcon, "主人，当前忙，请等待其他活动完成...", -1.0f}}));
    EXPECT_EQ(s.Played(), (Names{"CantTip", "CantTip"}));
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 160.0f);
    EXPECT_FALSE(q.quest->Running());
    EXPECT_FALSE(t.tower->Running());
}

// Only being busy and the quest's stamina stand in the way of a play: a player with no
// energy at all, or just under the mark that stops other activities, still starts both.
TEST(DailyQuest, LowEnergyDoesNotStopAQuestOrTheTower) {
    for (const float energy : {0.0f, 9.9f}) {
        SCOPED_TRACE(energy);
        SideScene s;
        auto q = s.AddQuest("Q", 20, {1, 0}, 100);
        auto t = s.AddTower(300);
        s.Begin();
        s.sm->Body().energy = energy;
        q.quest->OnButtonClick();
        EXPECT_TRUE(q.quest->Running());
        EXPECT_FLOAT_EQ(s.progress.strengthValue, 140.0f);
        EXPECT_EQ(s.Played(), Names{"ButtonClick"});
        EXPECT_EQ(s.TakeNotices(), std::vector<SideNotice>{});
        s.RunPass();  // the quest's hour, so the tower finds the player free
        s.Played();
        s.TakeNotices();
        t.tower->OnButtonClick();
        EXPECT_TRUE(t.tower->Running());
        EXPECT_EQ(s.Played(), Names{"ButtonClick"});
        EXPECT_EQ(s.TakeNotices(), std::vector<SideNotice>{});
    }
}

// A busy period cut short (here by the bedtime's own stop) leaves the run in progress: it
// keeps counting whatever time passes later, keeps its button off, and still pays.
TEST(DailyQuest, ACutShortBusyPeriodLeavesTheRunCounting) {
    SideScene s;
    auto q = s.AddQuest("Q", 20, {1, 0}, 100);
    s.Begin();
    q.quest->OnButtonClick();
    s.Frames(2);
    s.sm->StopTimePassing();
    EXPECT_TRUE(q.quest->Running());
    EXPECT_FALSE(q.button->interactable);
    EXPECT_LT(q.quest->MinutesLeft(), 60);
    s.Advance(q.quest->MinutesLeft());
    EXPECT_FALSE(q.quest->Running());
    EXPECT_EQ(s.stones->StoneNumber(), 3300);
    EXPECT_TRUE(q.button->interactable);
}

// Over many floors the reward covers both ends of 0..stoneReceive and nothing outside; a
// zero reward posts nothing; every floor raises the label.
TEST(Tower, FloorsPayZeroToTheMostAndAlwaysClimb) {
    SideScene s(7);
    auto t = s.AddTower(3, {0, 10});
    s.Begin();
    EXPECT_EQ(t.name->text, "无尽深渊1层");
    std::vector<int> seen(4, 0);
    for (int floor = 1; floor <= 60; ++floor) {
        const int before = s.stones->StoneNumber();
        t.tower->OnButtonClick();
        s.TakeNotices();
        s.RunPass();
        const int gain = s.stones->StoneNumber() - before;
        ASSERT_GE(gain, 0);
        ASSERT_LE(gain, 3);
        ++seen[static_cast<std::size_t>(gain)];
        const std::vector<SideNotice> notices = s.TakeNotices();
        EXPECT_EQ(notices.empty(), gain == 0);
        EXPECT_EQ(t.name->text, "无尽深渊" + std::to_string(floor + 1) + "层");
        EXPECT_TRUE(t.button->interactable);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_FLOAT_EQ(s.progress.strengthValue, 160.0f);  // the tower costs no stamina

    EXPECT_FALSE(t.tower->Restore(0));
    EXPECT_TRUE(t.tower->Restore(12));
    EXPECT_EQ(t.name->text, "无尽深渊12层");
}

// A quest and a floor pay on the minute their run ends, not a minute before, also when the
// run starts at 23:59 and ends after midnight, and a run of no length pays on the next
// minute the clock moves. The busy pass is stopped at once so the test steps the clock.
TEST(DailyQuest, QuestsAndFloorsPayOnTheMinuteTheirRunEnds) {
    struct Case {
        const char* name;
        bool tower;
        game::ClockTime start;
        game::TimeSchedule length;
        int stepsBefore;  // whole minutes moved before the last one
    };
    const Case cases[] = {
        {"a one-hour quest", false, {0, 6, 0}, {1, 0}, 59},
        {"a quest from 23:59 over midnight", false, {0, 23, 59}, {0, 2}, 1},
        {"a quest of no length", false, {0, 9, 0}, {0, 0}, 0},
        {"a floor from 23:59 over midnight", true, {0, 23, 59}, {0, 2}, 1},
        {"a floor of no length", true, {0, 9, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SideScene s;
        s.startClock->t = c.start;
        auto q = s.AddQuest("Q", 20, c.length, 100);
        auto t = s.AddTower(0, c.length);  // a floor pays nothing: only the climb shows
        s.Begin();
        const auto running = [&] { return c.tower ? t.tower->Running() : q.quest->Running(); };
        const auto left = [&] { return c.tower ? t.tower->MinutesLeft() : q.quest->MinutesLeft(); };
        c.tower ? t.tower->OnButtonClick() : q.quest->OnButtonClick();
        s.sm->StopTimePassing();
        const int stones = s.stones->StoneNumber();
        ASSERT_TRUE(running());
        EXPECT_EQ(left(), c.length.hours * 60 + c.length.minutes);
        for (int m = 0; m < c.stepsBefore; ++m) s.Advance(1);
        EXPECT_TRUE(running());
        EXPECT_EQ(left(), c.stepsBefore > 0 ? 1 : 0);
        EXPECT_EQ(s.stones->StoneNumber(), stones);
        EXPECT_EQ(s.progress.layer, 1);

        s.Advance(1);
        EXPECT_FALSE(running());
        EXPECT_EQ(left(), 0);
        EXPECT_EQ(c.tower ? t.button->interactable : q.button->interactable, true);
        EXPECT_EQ(s.stones->StoneNumber(), c.tower ? stones : stones + 100);
        EXPECT_EQ(s.progress.layer, c.tower ? 2 : 1);
        EXPECT_EQ(t.name->text, c.tower ? "无尽深渊2层" : "无尽深渊1层");
    }
}
