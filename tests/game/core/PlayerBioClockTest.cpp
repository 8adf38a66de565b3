#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/world/PlayerBioClock.h"
#include "game/persistence/SaveButton.h"
#include "tests/game/world/LocationActionFixture.h"

using game::ClockTime;
using game::FourStatuses;
using game::LocationAction;
using game::PlayerBioClock;
using game::TimeSchedule;
using game_test::ActionScene;
using game_test::kHealthIcon;
using game_test::kMoneyIcon;
using game_test::Notice;
using Names = std::vector<std::string>;

namespace {

struct CountingSave final : game::SaveButton {
    int saves = 0;
    void LetSaveManagerSaveData() override { ++saves; }
};

const std::string kWarning = "<color=#B01C08>检测到您极度困倦，请立即寻找合适的地方入睡！！</color>";

// The schedule with a bed, a work shift it guards and its black-out overlay. TimeMulti 16
// makes a 0.0625 s pass frame exactly 5 game minutes.
struct Fixture {
    ActionScene s;
    LocationAction* bed = nullptr;
    LocationAction* work = nullptr;
    PlayerBioClock* bio = nullptr;
    CountingSave* save = nullptr;
    engine::CanvasGroup* overlay = nullptr;

    static constexpr float kFrame = 0.0625f;

    explicit Fixture(ClockTime bedtime, bool withSave = true) {
        s.sm->TimeMulti = 16.0f;
        bed = s.AddCard("Bed", 0);
        bed->timeCost = {8, 0};
        bed->fourStatuses = {0.0f, 0.0f, 60.0f, -10.0f};
        work = s.AddCard("Work", 1);
        work->timeCost = {4, 0};
        work->fourStatuses = {120.0f, 0.0f, -40.0f, 0.0f};
        engine::Node* black = s.scene.CreateNode("BlackOut");
        overlay = black->AddComponent<engine::CanvasGroup>();
        bio = s.scene.CreateNode("BioClock")->AddComponent<PlayerBioClock>();
        bio->state = &s.state;
        bio->NextForceSleepTime() = bedtime;
        bio->Actions = {bed};
        bio->UnSleepActions = {work};
        bio->statusManager = s.sm;
        bio->SleepCost = {6, 0};
        bio->FourStatuses = {0.0f, 0.0f, 40.0f, -15.0f};
        bio->TimeColor = game_test::kTimeColor;
        bio->canvasObj = black;
        bio->cg = overlay;
        if (withSave) {
            save = s.scene.CreateNode("AutoSave")->AddComponent<CountingSave>();
            bio->AutoSave = [counting = save] { counting->LetSaveManagerSaveData(); };
        }
        s.Begin();
    }
};

int Total(const ClockTime& t) { return t.TransToMinutes(); }

}  // namespace

TEST(PlayerBioClock, ASleepStartSetsTheNextCycle) {
    Fixture f(ClockTime(1, 2, 0));
    EXPECT_FALSE(f.overlay->node->activeSelf());
    EXPECT_EQ(Total(f.bio->OkToSleepTime), Total(ClockTime(0, 19, 0)));
    EXPECT_EQ(Total(f.bio->WarnSleepTime), Total(ClockTime(0, 23, 0)));

    f.s.SetClock(ClockTime(2, 23, 30));
    f.bed->OnYesButtonClick();  // a voluntary sleep: its start event starts the cycle
    EXPECT_TRUE(f.s.sm->IsTimeAtPassing);
    EXPECT_EQ(f.s.Played(), Names{"Sleep"});
    EXPECT_EQ(Total(f.bio->NextForceSleepTime()), Total(ClockTime(4, 2, 30)));
    EXPECT_EQ(Total(f.bio->OkToSleepTime), Total(ClockTime(3, 19, 30)));
    EXPECT_EQ(Total(f.bio->WarnSleepTime), Total(ClockTime(3, 23, 30)));
}

TEST(PlayerBioClock, SleepIsRefusedUpToAndAtTheAllowedTime) {
    Fixture f(ClockTime(1, 2, 0));  // sleeping allowed after day 0, 19:00
    f.s.SetClock(ClockTime(0, 19, 0));
    f.bed->OnYesButtonClick();
    EXPECT_FALSE(f.s.sm->IsTimeAtPassing);
    EXPECT_EQ(f.s.TakeNotices(), (std::vector<Notice>{{kHealthIcon,
                                                       "时间太早，您现在还无法入眠。<br>等到<color=#336699FF>19点整"
                                                       "</color>再试试。",
                                                       2.0f}}));
    EXPECT_EQ(f.s.Played(), Names{"CantTip"});

    f.s.SetClock(ClockTime(0, 19, 1));
    f.bed->OnYesButtonClick();
    EXPECT_TRUE(f.s.sm->IsTimeAtPassing);
    EXPECT_TRUE(f.s.TakeNotices().empty());
}

TEST(PlayerBioClock, ActionThatWouldEndAtBedtimeIsRefused) {
    Fixture f(ClockTime(1, 2, 30));
    f.work->timeCost = {2, 0};
    f.s.SetClock(ClockTime(1, 0, 30));  // would end at 2:30 exactly
    f.work->OnYesButtonClick();
    EXPECT_FALSE(f.s.sm->IsTimeAtPassing);
    EXPECT_EQ(f.s.TakeNotices(), (std::vector<Notice>{{kHealthIcon,
                                                       "时间太晚了。记得要在<color=#336699FF>2点30分</color>前睡觉哦。",
                                                       2.0f}}));
    EXPECT_EQ(f.s.Played(), Names{"CantTip"});

    f.s.SetClock(ClockTime(1, 0, 29));
    f.work->OnYesButtonClick();
    EXPECT_TRUE(f.s.sm->IsTimeAtPassing);
    EXPECT_TRUE(f.s.TakeNotices().empty());
}

TEST(PlayerBioClock, BedtimeCutsTheRunningActivityShortAndSleepsWithoutChecks) {
    Fixture f(ClockTime(0, 6, 0));
    std::vector<FourStatuses> workDone;
    f.work->OnActionDoneEvent.Add([&](FourStatuses fs) { workDone.push_back(fs); });
    f.s.sm->Body().energy = 30.0f;  // room for the sleep's +40 below the cap
    // An activity the bedtime guard does not cover (as a trip is not covered): four hours
    // from 5:00, with the bedtime at 6:00.
    f.work->forceSleepCheck = nullptr;
    f.work->OnYesButtonClick();

    f.s.Frames(11, Fixture::kFrame);  // 5:55
    EXPECT_TRUE(workDone.empty());
    f.s.TakeNotices();  // the sleepiness warning and the low-energy alarm on the way
    f.s.Played();
    const float energyBefore = f.s.sm->PlayerEnergy();
    f.s.Frames(1, Fixture::kFrame);  // the step to 6:00 crosses the bedtime

    // The shift stopped with the 55 minutes it had applied; this frame's share was not.
    ASSERT_EQ(workDone.size(), 1u);
    EXPECT_NEAR(workDone[0].Money, 27.5f, 0.01f);
    EXPECT_NEAR(f.s.sm->PlayerMoney(), 227.5f, 0.01f);
    EXPECT_EQ(f.s.TakeNotices(),
              (std::vector<Notice>{{kMoneyIcon, "近期收支：您收入了<color=#FF7F00FF>￥27.5</color>！", -1.0f}}));
    EXPECT_EQ(f.s.Played(), (Names{"Earn_Money", "Sleep"}));
    EXPECT_TRUE(f.work->backbutton->interactable);

    // Now asleep: a pass without status checks, the next bedtime 27 hours on, the screen
    // going black and taking every tap.
    EXPECT_TRUE(f.s.sm->IsTimeAtPassing);
    EXPECT_FALSE(f.s.sm->IsCheckStatusDuringTimePass);
    EXPECT_EQ(Total(f.bio->NextForceSleepTime()), Total(ClockTime(1, 9, 0)));
    EXPECT_TRUE(f.overlay->node->activeSelf());
    EXPECT_TRUE(f.overlay->blocksRaycasts);

    f.s.RunPass(Fixture::kFrame);
    EXPECT_NEAR(f.s.sm->PlayerEnergy(), energyBefore + 40.0f, 0.01f);
    // The crossing step's own five minutes count against the sleep pass.
    EXPECT_EQ(Total(f.s.sm->NowTime()), Total(ClockTime(0, 11, 55)));
    EXPECT_EQ(f.save->saves, 0);  // a forced sleep writes no autosave

    // The black-out lasts as long as the pass did in real time: 360 / 80 = 4.5 s.
    float shown = 0.0f;
    while (f.overlay->node->activeSelf() && shown < 10.0f) {
        f.s.Frames(1, Fixture::kFrame);
        shown += Fixture::kFrame;
    }
    EXPECT_NEAR(shown, 0.0f, 0.2f);  // it ended with the pass
    EXPECT_FALSE(f.overlay->blocksRaycasts);
    EXPECT_FLOAT_EQ(f.overlay->alpha, 0.0f);
}

TEST(PlayerBioClock, FadeGoesBlackHoldsAndClears) {
    Fixture f(ClockTime(0, 5, 10));
    f.s.Frames(1, 1.0f);  // natural time to 5:16: the forced sleep starts
    ASSERT_TRUE(f.bio->IsBlackedOut());
    std::vector<float> alphas;
    for (int i = 0; i < 100 && f.bio->IsBlackedOut(); ++i) {
        alphas.push_back(f.overlay->alpha);
        f.s.Frames(1, 0.25f);
    }
    // In over one second, black until one second before the end (4.5 s in all), out.
    ASSERT_GE(alphas.size(), 17u);
    EXPECT_FLOAT_EQ(alphas[1], 0.25f);
    EXPECT_FLOAT_EQ(alphas[4], 1.0f);
    EXPECT_FLOAT_EQ(alphas[12], 1.0f);
    EXPECT_LT(alphas.back(), 1.0f);
    EXPECT_LE(alphas.size(), 19u);
}

TEST(PlayerBioClock, WarningOnceAtTwentyFourHoursAndNotWhenTheStepAlsoSleeps) {
    {
        Fixture f(ClockTime(0, 8, 0));  // warning at 5:00, already behind the first step
        f.s.Frames(1, 1.0f);
        EXPECT_EQ(f.s.TakeNotices(), (std::vector<Notice>{{kHealthIcon, kWarning, -1.0f}}));
        f.s.Frames(4, 1.0f);
        EXPECT_TRUE(f.s.TakeNotices().empty());
    }
    // One step crosses the warning and the bedtime: it sleeps, and the warning is tested
    // against the renewed schedule, so nothing is posted.
    Fixture f(ClockTime(0, 5, 10));
    f.s.Frames(1, 1.0f);
    EXPECT_TRUE(f.bio->IsBlackedOut());
    EXPECT_TRUE(f.s.TakeNotices().empty());
}

TEST(PlayerBioClock, EveryStopOfAVoluntarySleepWritesTheAutosave) {
    {
        Fixture f(ClockTime(0, 20, 0));
        f.s.SetClock(ClockTime(0, 14, 0));
        f.bed->OnYesButtonClick();
        f.s.RunPass(Fixture::kFrame);
        EXPECT_EQ(f.save->saves, 1);

        f.s.SetClock(ClockTime(2, 0, 0));  // well past the next allowed time
        f.bed->OnYesButtonClick();
        f.s.Frames(3, Fixture::kFrame);
        f.s.sm->StopTimePassing();  // cut short
        EXPECT_EQ(f.save->saves, 2);
    }
    // Without a slot the sleep simply ends.
    Fixture f(ClockTime(0, 20, 0), false);
    f.s.SetClock(ClockTime(0, 14, 0));
    f.bed->OnYesButtonClick();
    f.s.RunPass(Fixture::kFrame);
    EXPECT_FALSE(f.s.sm->IsTimeAtPassing);
}
