/*
 * Checks an action card whose income is drawn at random between two bounds and paid out while game
 * time passes. Each test builds a stall card in a fresh scene, begins it, presses the yes button
 * and then runs the time pass to its end or stops it midway. The results are read from the
 * player's balance, the notices and the played sounds. Reading notices or sounds also empties
 * their record, so the order of those calls decides what each check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/world/StallAction.h"
#include "tests/game/world/LocationActionFixture.h"

using game::ClockTime;
using game::FourStatuses;
using game::StallAction;
using game_test::ActionScene;
using game_test::kMapIcon;
using game_test::kMoneyIcon;
using game_test::Notice;
using Names = std::vector<std::string>;

namespace {

StallAction* Stall(ActionScene& s, float minMoney, float maxMoney) {
    StallAction* a = s.AddCard<StallAction>("Stall", 0);
    a->minMoney = minMoney;
    a->maxMoney = maxMoney;
    a->timeCost = {3, 0};
    a->timeCoolDown = {12, 0};
    // The first entry is Money, which SetProperty overwrites with a draw between the two bounds.
    a->fourStatuses = {0.0f, 0.0f, -30.0f, -20.0f};
    return a;
}

}  // namespace

TEST(StallAction, ShowsItsRangeAndDrawsTheNextIncomeInsideIt) {
    ActionScene s(11);
    StallAction* a = Stall(s, 50.0f, 80.0f);
    s.Begin();
    EXPECT_EQ(a->priceUI->text, "￥50~￥80");
    // Both start outside the range, so the first draw replaces each of them.
    float low = 1e9f, high = -1e9f;
    // The outer 2 yuan at each end are a fifteenth of the 30 yuan range, so 2000 even draws land
    // in both strips many times over.
    for (int i = 0; i < 2000; ++i) {
        a->SetProperty();
        const float income = a->fourStatuses.Money;
        // Drawn to the jiao, so the balance keeps what the header's one decimal shows.
        ASSERT_EQ(game::Money::FromYuan(income).Fen() % 10, 0) << income;
        low = std::min(low, income);
        high = std::max(high, income);
    }
    EXPECT_GE(low, 50.0f);
    EXPECT_LE(high, 80.0f);
    // Spread over the whole range, not stuck at one end.
    EXPECT_LT(low, 52.0f);
    EXPECT_GT(high, 78.0f);

    struct Case {
        float minMoney, maxMoney;
        std::string text;
    };
    // The minus sign goes before the currency sign, and an amount shows one decimal at most,
    // without a trailing zero: 12.5 stays as it is, 40.05 becomes 40.
    for (const Case& c : std::vector<Case>{{-20.0f, 30.0f, "-￥20~￥30"},
                                           {12.5f, 40.05f, "￥12.5~￥40"},
                                           {-30.0f, -5.5f, "-￥30~-￥5.5"}}) {
        a->minMoney = c.minMoney;
        a->maxMoney = c.maxMoney;
        EXPECT_EQ(a->GetPriceStr(), c.text);
    }
}

TEST(StallAction, PaysItsDrawOverTheRunAndDrawsAgainAtOnce) {
    ActionScene s(3);
    StallAction* a = Stall(s, 50.0f, 80.0f);
    int started = 0, done = 0;
    a->OnActionStartEvent.Add([&] { ++started; });
    a->OnActionDoneEvent.Add([&](FourStatuses) { ++done; });
    s.Begin();
    // Has to be read before the click, which replaces Money with the income of the following run;
    // the payment checked below must match this earlier value.
    const float drawn = a->fourStatuses.Money;
    a->OnYesButtonClick();
    EXPECT_EQ(s.Played(), Names{"SetStall"});
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 200.0f);  // nothing at once
    EXPECT_NE(a->fourStatuses.Money, drawn);        // the next run's income is drawn already
    EXPECT_FALSE(a->backbutton->interactable);

    s.RunPass();
    EXPECT_NEAR(s.sm->PlayerMoney(), 200.0f + drawn, 0.01f);
    EXPECT_EQ(started, 0);  // a stall raises neither of its events
    EXPECT_EQ(done, 0);
    const std::vector<Notice> notices = s.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].icon, kMoneyIcon);
    EXPECT_EQ(notices[0].text,
              "近期收支：您盈利了<color=#FF7F00FF>" + game::LocationAction::GetPriceStr(drawn) + "</color>！");
    EXPECT_EQ(s.Played(), Names{"Earn_Money"});
    EXPECT_TRUE(a->backbutton->interactable);
}

TEST(StallAction, CutShortReportsOnlyWhatWasEarned) {
    ActionScene s(5);
    // Equal bounds fix the draw at 60, so the expected pay can be written out.
    StallAction* a = Stall(s, 60.0f, 60.0f);
    s.Begin();
    a->OnYesButtonClick();
    // Half the run earns 60 * 90 / 180 = 30, which takes the starting 200 to 230.
    s.Frames(12);  // 90 of the 180 minutes
    s.sm->StopTimePassing();
    EXPECT_NEAR(s.sm->PlayerMoney(), 230.0f, 0.01f);
    EXPECT_EQ(s.TakeNotices(),
              (std::vector<Notice>{{kMoneyIcon, "近期收支：您盈利了<color=#FF7F00FF>￥30</color>！", -1.0f}}));
}

TEST(StallAction, ABadEveningIsReportedAsALoss) {
    ActionScene s(5);
    StallAction* a = Stall(s, -20.0f, -20.0f);
    s.Begin();
    a->OnYesButtonClick();
    s.RunPass();
    EXPECT_NEAR(s.sm->PlayerMoney(), 180.0f, 0.01f);
    EXPECT_EQ(s.TakeNotices(),
              (std::vector<Notice>{{kMoneyIcon, "近期收支：您亏损了<color=#FF7F00FF>￥20</color>！", -1.0f}}));
    EXPECT_EQ(s.Played(), (Names{"SetStall", "Spend_Money"}));
}

TEST(StallAction, RefusalsAndTheBedtimeGuard) {
    ActionScene s;
    StallAction* a = Stall(s, 50.0f, 80.0f);
    int sleepCalls = 0, guardCalls = 0;
    a->sleepCheck = [&] { return ++sleepCalls, false; };  // a stall never asks it
    // Answering true lets the run go ahead; the counter shows that the guard is asked once for a
    // run that starts.
    a->forceSleepCheck = [&](game::TimeSchedule) { return ++guardCalls, true; };
    s.Begin();

    // A closed stall is turned away before the bedtime guard is reached, hence no guard call.
    a->IsOpen = false;
    a->OnYesButtonClick();
    EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{{kMapIcon, "这里还没开放。", 2.0f}}));
    EXPECT_EQ(guardCalls, 0);
    a->IsOpen = true;

    a->OnYesButtonClick();
    s.RunPass();
    EXPECT_EQ(sleepCalls, 0);
    EXPECT_EQ(guardCalls, 1);
    s.TakeNotices();
    s.Played();

    a->OnYesButtonClick();  // started at 5:00, next at 17:00
    EXPECT_EQ(s.TakeNotices(),
              (std::vector<Notice>{{kMapIcon, "太早啦，等到<color=#336699FF>17点整</color>再试试吧！", 3.0f}}));
    EXPECT_EQ(s.Played(), Names{"CantTip"});

    // Exactly 17:00 is late enough, as the 12 hours count from the start at 5:00 and not from the
    // end at 8:00. The refusal that follows is about water, and it starts no new cool-down: the
    // last click goes through at this same clock time.
    s.SetClock(ClockTime(0, 17, 0));
    s.sm->Body().water = 5.0f;
    a->OnYesButtonClick();
    EXPECT_EQ(s.TakeNotices(),
              (std::vector<Notice>{{kMapIcon, "当前极度缺水！状态好些再来吧！", 3.0f}}));

    // No money check: a broke player may still set up a stall.
    s.sm->Body().water = 80.0f;
    s.sm->StoreMoney(game::Money::FromYuan(0.0f));
    a->OnYesButtonClick();
    EXPECT_TRUE(s.sm->IsTimeAtPassing);
}
