#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sidegame/StoneManager.h"
#include "tests/game/sidegame/SideGameFixture.h"

using game::ClockTime;
using game::StoneManager;
using game_test::kGameIcon;
using game_test::SideNotice;
using game_test::SideScene;
using Names = std::vector<std::string>;

// The notice's tone changes strictly above 200 and strictly above 2000 (n is the gain,
// not the new total); a stay of -1 is the feed's default.
TEST(StoneManagerChange, GainTextsChangeAboveTwoHundredAndAboveTwoThousand) {
    struct Case {
        int gain;
        SideNotice notice;
    };
    const std::vector<Case> cases = {
        {1, {kGameIcon, "已获得1颗宝石。", 2.0f}},
        {200, {kGameIcon, "已获得200颗宝石。", 2.0f}},
        {201, {kGameIcon, "主人，您已获得201颗宝石！", 3.0f}},
        {2000, {kGameIcon, "主人，您已获得2000颗宝石！", 3.0f}},
        {2001, {kGameIcon, "主人，您已获得2001颗宝石！！", -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        SideScene s;
        s.Begin();
        EXPECT_TRUE(s.stones->ChangeStone(c.gain));
        EXPECT_EQ(s.stones->StoneNumber(), 3200 + c.gain);
        EXPECT_EQ(s.stoneText1->text, std::to_string(3200 + c.gain));
        EXPECT_EQ(s.stoneText2->text, std::to_string(3200 + c.gain));
        EXPECT_EQ(s.TakeNotices(), std::vector<SideNotice>{c.notice});
    }
}

TEST(StoneManagerChange, SpendIsRefusedBelowZeroAndPostsNothing) {
    SideScene s;
    s.Begin();
    s.stones->SetStoneNumber(159);
    EXPECT_FALSE(s.stones->ChangeStone(-160));
    EXPECT_EQ(s.stones->StoneNumber(), 159);
    EXPECT_EQ(s.stoneText1->text, "159");

    s.stones->SetStoneNumber(160);
    EXPECT_TRUE(s.stones->ChangeStone(-160));
    EXPECT_EQ(s.stones->StoneNumber(), 0);
    EXPECT_EQ(s.stoneText2->text, "0");

    EXPECT_TRUE(s.stones->ChangeStone(0));
    EXPECT_EQ(s.stones->StoneNumber(), 0);
    EXPECT_TRUE(s.TakeNotices().empty());
    EXPECT_TRUE(s.Played().empty());
}

// Each top-up: what it costs, what it gives and whether it is a one-time offer. With the
// price in hand exactly it succeeds and leaves no money; a yuan short it is refused and
// a one-time offer stays on offer.
TEST(StoneManagerTopUp, PaysWithTheGamesMoneyOrRefusesWhenItCannot) {
    struct Case {
        const char* name;
        void (StoneManager::*click)();
        float price;
        int stones;
        bool firstCharge;
        bool monthCard;
    };
    const std::vector<Case> cases = {
        {"first", &StoneManager::FirstChargeClick, 6, 1600, true, false},
        {"month", &StoneManager::MonthCardClick, 30, 300, false, true},
        {"little", &StoneManager::LittleCharge, 68, 800, false, false},
        {"middle", &StoneManager::MiddleCharge, 198, 2400, false, false},
        {"big", &StoneManager::BigCharge, 648, 10000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SideScene s;
            s.Begin();
            s.sm->SetPlayerMoney(c.price - 1.0f);
            s.Played();
            s.TakeNotices();
            (s.stones->*c.click)();
            EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), c.price - 1.0f);
            EXPECT_EQ(s.stones->StoneNumber(), 3200);
            EXPECT_EQ(s.Played(), Names{"CantTip"});
            EXPECT_EQ(s.TakeNotices(),
                      (std::vector<SideNotice>{{kGameIcon, "您的余额不足，本次充值失败。", 2.0f}}));
            EXPECT_TRUE(s.firstCharge->interactable);
            EXPECT_TRUE(s.monthCard->interactable);
            EXPECT_TRUE(s.progress.IsFirstCharge);
            EXPECT_FALSE(s.progress.IsMonthCard);
        }
        {
            SideScene s;
            s.Begin();
            s.sm->StoreMoney(game::Money::FromYuan(c.price));  // no low-balance warning in the way
            (s.stones->*c.click)();
            EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 0.0f);
            EXPECT_EQ(s.stones->StoneNumber(), 3200 + c.stones);
            const Names sounds = s.Played();
            ASSERT_FALSE(sounds.empty());
            EXPECT_EQ(sounds.back(), "Spend_Money");
            const std::vector<SideNotice> notices = s.TakeNotices();
            ASSERT_FALSE(notices.empty());
            EXPECT_EQ(notices.back().text, StoneManager::GainText(c.stones));
            EXPECT_EQ(s.firstCharge->interactable, !c.firstCharge);
            EXPECT_EQ(s.monthCard->interactable, !c.monthCard);
        }
    }
}

TEST(StoneManagerSignIn, OncePerDayWithTheTickAndMoreWithTheMonthCard) {
    SideScene s;
    s.Begin();
    EXPECT_EQ(s.stones->StoneNumber(), 3200);
    EXPECT_FALSE(s.tick->activeSelf());

    s.stones->OnSignInClock();
    EXPECT_EQ(s.stones->StoneNumber(), 3360);
    EXPECT_TRUE(s.tick->activeSelf());
    EXPECT_EQ(s.Played(), Names{"Ok"});
    EXPECT_EQ(s.TakeNotices(), (std::vector<SideNotice>{{kGameIcon, "已获得160颗宝石。", 2.0f}}));

    s.stones->OnSignInClock();
    EXPECT_EQ(s.stones->StoneNumber(), 3360);
    EXPECT_EQ(s.Played(), Names{"CantTip"});
    EXPECT_EQ(s.TakeNotices(),
              (std::vector<SideNotice>{{kGameIcon, "今日已签到，每日<color=#90D4E2>5点整</color>刷新！", 2.0f}}));

    s.stones->MonthCardClick();
    s.SetClockTo(4, 0);
    s.SetClockTo(5, 1);  // the next day's refresh
    EXPECT_FALSE(s.tick->activeSelf());
    s.TakeNotices();
    const int before = s.stones->StoneNumber();
    s.stones->OnSignInClock();
    EXPECT_EQ(s.stones->StoneNumber(), before + 250);
}

// The reset time belongs to the old day: a step landing on 5:00 does not refresh, the next
// one does, once; after that nothing refreshes until the clock has come round again.
TEST(StoneManagerRefresh, HappensOnTheFirstStepAfterTheResetTime) {
    SideScene s;
    s.startClock->t = ClockTime(0, 4, 50);
    s.Begin();
    s.stones->OnSignInClock();
    s.TakeNotices();
    s.Played();

    s.SetClockTo(5, 0);
    EXPECT_TRUE(s.progress.IsSignToday);
    EXPECT_TRUE(s.TakeNotices().empty());

    s.SetClockTo(5, 1);
    EXPECT_FALSE(s.progress.IsSignToday);
    EXPECT_FALSE(s.tick->activeSelf());
    EXPECT_EQ(s.Played(), Names{"NormalTip"});
    EXPECT_EQ(s.TakeNotices(), (std::vector<SideNotice>{{kGameIcon, "主人，今日的签到已刷新，快来游戏看看！", 2.0f}}));

    s.stones->OnSignInClock();
    for (int i = 0; i < 6; ++i) s.Advance(180);  // round to 23:01, no refresh on the way
    EXPECT_TRUE(s.progress.IsSignToday);
    s.SetClockTo(4, 59);                           // across midnight
    EXPECT_TRUE(s.progress.IsSignToday);
    s.SetClockTo(5, 2);
    EXPECT_FALSE(s.progress.IsSignToday);
}

// A night's sleep is one long pass whose frames step the clock by minutes: it crosses
// 5:00 and refreshes the sign-in exactly once.
TEST(StoneManagerRefresh, ASleepAcrossTheResetTimeRefreshesOnce) {
    SideScene s;
    s.startClock->t = ClockTime(0, 23, 0);
    s.Begin();
    s.stones->OnSignInClock();
    s.TakeNotices();
    s.sm->AddTime(8 * 60, false);
    s.RunPass();
    EXPECT_EQ(s.sm->NowTime().Hours(), 7);
    EXPECT_FALSE(s.progress.IsSignToday);
    int refreshes = 0;
    for (const SideNotice& n : s.TakeNotices()) refreshes += n.text == "主人，今日的签到已刷新，快来游戏看看！";
    EXPECT_EQ(refreshes, 1);
}

// A loaded game that had signed in today stays signed in: the first clock step looks back
// to the loaded time, not to midnight.
TEST(StoneManagerRestore, KeepsTheSavedWalletAndTodaysSignIn) {
    SideScene s;
    s.startClock->t = ClockTime(3, 14, 0);
    s.stones->Restore(420, true, true, false);
    s.Begin();
    EXPECT_EQ(s.stones->StoneNumber(), 420);
    EXPECT_EQ(s.stoneText1->text, "420");
    EXPECT_TRUE(s.tick->activeSelf());
    EXPECT_FALSE(s.monthCard->interactable);
    EXPECT_FALSE(s.firstCharge->interactable);
    s.Advance(1);
    EXPECT_TRUE(s.progress.IsSignToday);
    s.stones->OnSignInClock();
    EXPECT_EQ(s.stones->StoneNumber(), 420);
}

TEST(StoneManagerRestore, ANegativeCountIsRefusedAndANewGameStarts) {
    SideScene bad;
    EXPECT_FALSE(bad.stones->Restore(-5, false, false, true));
    bad.Begin();
    EXPECT_EQ(bad.stones->StoneNumber(), 3200);
}

// Every change of the count tells its listeners the amount and the balance it left, and
// the count the progress keeps is that balance; a refused spend and a change by nothing
// tell nothing.
TEST(StoneManagerChange, EachChangeCarriesItsAmountAndTheNewBalance) {
    SideScene s;
    s.Begin();
    std::vector<std::pair<int, int>> heard;
    s.stones->StoneChangeEvent.Add([&](game::StoneChange c) { heard.emplace_back(c.amount, c.balance); });
    EXPECT_TRUE(s.stones->ChangeStone(-1600));
    EXPECT_TRUE(s.stones->ChangeStone(250));
    EXPECT_FALSE(s.stones->ChangeStone(-5000));
    EXPECT_TRUE(s.stones->ChangeStone(0));
    s.stones->OnSignInClock();
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{-1600, 1600}, {250, 1850}, {160, 2010}}));
    EXPECT_EQ(s.progress.stones, 2010);
    EXPECT_TRUE(s.progress.IsSignToday);
}
