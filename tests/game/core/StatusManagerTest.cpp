/*
 * Checks the manager that owns the game clock, the body values, the money and timed activities.
 * Each tick turns frame seconds into whole game minutes and carries the rest; setting a later time
 * raises the time events and then applies the drift of weather, water and energy. AddTime sets the
 * length of a pass and SetStatuses the change spread over it, and the pass ends by its length, a
 * failed check or StopTimePassing, which reports what was applied. The figures live in a GameState
 * that must outlive the scene. Most tests hold the weather constant so that only the change under
 * test moves energy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/state/ClockTime.h"
#include "game/state/FourStatuses.h"
#include "game/core/StatusManager.h"
#include "game/state/TimeSchedule.h"
#include "game/feedback/MessageManager.h"
#include "game/state/GameState.h"
#include "game/ui/Language.h"
#include "tests/game/core/TestSound.h"

using game::ClockTime;
using game::FourStatuses;
using game::StatusManager;
using game::TimeSchedule;

namespace {

// A manager alone in a scene. The environment is flattened to a constant 18 degrees and
// the spring starts at rest, so hotness stays at 18: no energy drift, water -2 per hour.
// That leaves a pass's own change as the only thing moving energy.
struct Fixture {
    // Declared before the scene so that it is destroyed after it: the manager keeps a pointer to
    // this state for its whole life.
    game::GameState state;
    game_test::TestSound sound;
    engine::Scene scene{"Test", nullptr, 1};
    game::MessageManager* feed = nullptr;
    StatusManager* sm = nullptr;

    explicit Fixture(bool flatWeather = true) {
        sound.Attach(scene, {"CantTip"});
        feed = scene.CreateNode("Feed")->AddComponent<game::MessageManager>();
        sm = scene.CreateNode("Statue")->AddComponent<StatusManager>();
        sm->state = &state;
        // Fifteen game minutes pass per real second in natural flow. A pass runs TimePassingMulti
        // times faster, by default 5, which makes 75 minutes per second. The minute counts in the
        // tests below follow from these two figures.
        sm->TimeMulti = 15.0f;
        sm->BasicHotness = 18.0f;
        if (flatWeather) {
            sm->Body().hotVelocity = 0.0f;
            // The day curve adds up to 12 degrees to the base at 14:00. Taking 12 off the peak
            // leaves no curve at all, and the zeroed velocity keeps hotness from swinging away
            // from 18.
            sm->TemperatureBasicMaxEvent.Add([](float&, float& plusMax) { plusMax -= 12.0f; });
        }
        scene.Begin();
    }

    int Minutes() const { return sm->NowTime().TransToMinutes(); }

    // The texts posted since the last call.
    std::vector<std::string> Posted() {
        // TakePosted empties the feed, so each call returns only what came since the one before.
        // Tests also call this just to discard messages from their setup.
        std::vector<std::string> texts;
        for (const auto& m : feed->TakePosted()) texts.push_back(m.text);
        return texts;
    }
};

using Texts = std::vector<std::string>;

constexpr int kStart = 5 * 60;  // day 0, 5:00

}  // namespace

TEST(StatusManager, NewGameStartsAtFiveWithDefaultStatuses) {
    Fixture f;
    EXPECT_EQ(f.Minutes(), kStart);
    EXPECT_FLOAT_EQ(f.sm->PlayerHotness(), 18);
    EXPECT_FLOAT_EQ(f.sm->PlayerEnergy(), 100);
    EXPECT_FLOAT_EQ(f.sm->PlayerWater(), 100);
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 200);
    // All three alarms start armed, so the first crossing of a limit will warn. The empty feed and
    // sound list show that setting the starting values did not itself raise one.
    EXPECT_TRUE(f.sm->Body().hotAlarmReady && f.sm->Body().energyAlarmReady && f.sm->Body().waterAlarmReady);
    EXPECT_TRUE(f.Posted().empty());
    EXPECT_TRUE(f.sound.Played().empty());
}

// A loaded game's figures are stored as they are, without an alarm about a change that
// never happened, and told once as a whole. What the header makes of it is the header's
// test (tests/game/views/StatusHeaderTest.cpp).
TEST(StatusManager, RestoreTakesTheRecordWithoutAlarmsAndTellsItOnce) {
    Fixture f;
    f.Posted();
    std::vector<game::StatusesSet> told;
    f.sm->StatusesSetEvent.Add([&](const game::StatusesSet& set) { told.push_back(set); });
    int changes = 0;
    f.sm->BodyChangeEvent.Add([&](const game::BodyChange&) { ++changes; });
    f.sm->MoneyChangeEvent.Add([&](const game::MoneyChange&) { ++changes; });
    // FourStatuses takes money, hotness, energy and water in that order. The two flags after the
    // speed are the natural-flow switch and the check before actions, and the last figure is the
    // base temperature.
    f.sm->Restore(ClockTime(4, 13, 20), FourStatuses(55.5f, 35.0f, 20.0f, 10.0f), 12.0f, false, false, 21.0f);
    EXPECT_TRUE(f.Posted().empty());  // 35 degrees and 10 water, yet nothing crossed a limit
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].now.TransToMinutes(), ClockTime(4, 13, 20).TransToMinutes());
    EXPECT_FLOAT_EQ(told[0].hotness, 35.0f);
    EXPECT_FLOAT_EQ(told[0].energy, 20.0f);
    EXPECT_FLOAT_EQ(told[0].water, 10.0f);
    EXPECT_EQ(told[0].balance, game::Money::FromYuan(55.5f));
    EXPECT_EQ(f.sm->NowTime().TransToMinutes(), ClockTime(4, 13, 20).TransToMinutes());
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 55.5f);
    EXPECT_FLOAT_EQ(f.sm->TimeMulti, 12.0f);
    EXPECT_FALSE(f.sm->IsTimeNaturalPass());
    EXPECT_FALSE(f.sm->IsCheckStatueBeforeAction());
    EXPECT_FLOAT_EQ(f.sm->BasicHotness, 21.0f);
    // The record carries no pass speed, so the multiplier must still be the default after a
    // restore.
    EXPECT_EQ(f.sm->TimePassingMulti, 5);
}

// The figures live in the state the manager was handed, and only there.
TEST(StatusManager, KeepsEveryFigureInTheGameState) {
    Fixture f;
    f.sm->SetPlayerEnergy(45.0f);
    // SetPlayerMoney stores a negative balance as given. The refusal to go below zero belongs to
    // ChangeMoney, not to this setter.
    f.sm->SetPlayerMoney(game::Money::FromYuan(-12.3f));
    f.sm->SetNowTime(ClockTime(0, 6, 30));
    EXPECT_FLOAT_EQ(f.state.body.energy, f.sm->PlayerEnergy());
    EXPECT_EQ(f.state.purse.balance, game::Money::FromYuan(-12.3f));
    EXPECT_EQ(f.state.clock.now.TransToMinutes(), ClockTime(0, 6, 30).TransToMinutes());
    f.state.body.water = 12.5f;  // a direct write is read back at once
    EXPECT_FLOAT_EQ(f.sm->PlayerWater(), 12.5f);
}

TEST(StatusManager, NaturalFlowCarriesTheFractionAcrossFrames) {
    Fixture f;
    // At 15 minutes per second a frame of 1/60 s is worth 0.25 minute. The clock holds whole
    // minutes only, so without the carry it would never move at this frame rate.
    const float dt = 1.0f / 60.0f;
    std::vector<int> moved;
    for (int i = 0; i < 60; ++i) {
        f.scene.Tick(dt);
        moved.push_back(f.Minutes() - kStart);
    }
    // A quarter minute per frame: the clock moves on every fourth frame.
    EXPECT_EQ(moved[2], 0);
    EXPECT_EQ(moved[3], 1);
    EXPECT_EQ(moved[59], 15);
}

TEST(StatusManager, NaturalFlowStopsWhenSwitchedOffAndKeepsTheFraction) {
    Fixture f;
    f.scene.Tick(0.05f);  // 0.75 minute pending
    f.sm->ToggleSetTimePass(false);
    // Ten seconds would be 150 minutes if time were running. They must not be added to the pending
    // 0.75 either, or the clock would jump on being switched on again.
    for (int i = 0; i < 10; ++i) f.scene.Tick(1.0f);
    EXPECT_EQ(f.Minutes(), kStart);
    f.sm->ToggleSetTimePass(true);
    f.scene.Tick(1.0f / 60.0f);  // 0.75 + 0.25
    EXPECT_EQ(f.Minutes(), kStart + 1);
}

// Every stop of the clock is a hold of its own, so overlapping stops end in any order and
// the clock then runs exactly as the player's switch says. Each step is followed by a
// second of frames; `runs` is whether the clock moved in it.
TEST(StatusManager, OverlappingHoldsReleaseToThePlayersSwitch) {
    using game::ClockHold;
    enum class Do { take, release, switchOn, switchOff };
    // One action with the outcome expected after it. The hold is ignored by the two switch
    // actions.
    struct Step {
        Do what;
        ClockHold hold;
        bool runs;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const ClockHold any = ClockHold::intro;  // unused by the switch steps
    const std::vector<Case> cases = {
        {"a draw during the rent chat, the chat ending first",
         {{Do::take, ClockHold::rentChat, false},
          {Do::take, ClockHold::draw, false},
          {Do::release, ClockHold::rentChat, false},
          {Do::release, ClockHold::draw, true}}},
        {"a draw during the rent chat, the draw ending first",
         {{Do::take, ClockHold::rentChat, false},
          {Do::take, ClockHold::draw, false},
          {Do::release, ClockHold::draw, false},
          {Do::release, ClockHold::rentChat, true}}},
        {"the settings page opened over a faint, the faint ending first",
         {{Do::take, ClockHold::faint, false},
          {Do::take, ClockHold::settingsPage, false},
          {Do::release, ClockHold::faint, false},
          {Do::release, ClockHold::settingsPage, true}}},
        {"switched off on the settings page opened over a faint",
         {{Do::take, ClockHold::faint, false},
          {Do::take, ClockHold::settingsPage, false},
          {Do::switchOff, any, false},
          {Do::release, ClockHold::settingsPage, false},
          {Do::release, ClockHold::faint, false}}},
        {"switched off by the player, then a chat and a draw come and go",
         {{Do::switchOff, any, false},
          {Do::take, ClockHold::rentChat, false},
          {Do::take, ClockHold::draw, false},
          {Do::release, ClockHold::rentChat, false},
          {Do::release, ClockHold::draw, false},
          {Do::switchOn, any, true}}},
        {"switched on while held: runs only once released",
         {{Do::switchOff, any, false},
          {Do::take, ClockHold::settingsPage, false},
          {Do::switchOn, any, false},
          {Do::release, ClockHold::settingsPage, true}}},
        {"a second release of the same hold frees nothing else",
         {{Do::take, ClockHold::intro, false},
          {Do::take, ClockHold::faint, false},
          {Do::release, ClockHold::faint, false},
          {Do::release, ClockHold::faint, false},
          {Do::release, ClockHold::intro, true}}},
        {"a release without a take, and a second take, change nothing",
         {{Do::release, ClockHold::draw, true},
          {Do::take, ClockHold::draw, false},
          {Do::take, ClockHold::draw, false},
          {Do::release, ClockHold::draw, true}}},
        {"the ending's hold outlasts every other",
         {{Do::take, ClockHold::faint, false},
          {Do::take, ClockHold::ending, false},
          {Do::release, ClockHold::faint, false}}},
    };
    // Holds are kept per name and not counted. Taking draw twice needs one release, and releasing
    // faint twice leaves intro in force. The switch is separate from them: time runs only when it
    // is on and no hold is left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            switch (step.what) {
                case Do::take: f.sm->HoldClock(step.hold); break;
                case Do::release: f.sm->ReleaseClock(step.hold); break;
                case Do::switchOn: f.sm->ToggleSetTimePass(true); break;
                case Do::switchOff: f.sm->ToggleSetTimePass(false); break;
            }
            // Read after the action and before the frames, so only movement during this second
            // counts. When running, 60 frames at 0.25 minute give 15 minutes.
            const int before = f.Minutes();
            for (int frame = 0; frame < 60; ++frame) f.scene.Tick(1.0f / 60.0f);
            EXPECT_EQ(f.sm->IsTimeNaturalPass(), step.runs);
            EXPECT_EQ(f.Minutes() > before, step.runs);
        }
    }
}

// A pass under way is the player's own activity: a hold taken during it stops only the
// natural flow, so the pass ends on its length and the clock then stands.
TEST(StatusManager, APassRunsOnWhileTheClockIsHeld) {
    Fixture f;
    // With checks off the pass cannot be refused midway. Its 30 minutes take 24 frames at 1.25
    // minutes each and land exactly, which allows the equality below and stays well within the
    // 60-frame cap.
    f.sm->AddTime(30, false);
    f.sm->HoldClock(game::ClockHold::rentChat);
    for (int frame = 0; frame < 60 && f.sm->IsTimeAtPassing; ++frame) f.scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    EXPECT_EQ(f.Minutes(), kStart + 30);
    // The pass is over and the hold is still in force, so this second of natural time must add
    // nothing.
    for (int frame = 0; frame < 60; ++frame) f.scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(f.Minutes(), kStart + 30);
}

// With the scene's state set, the switch and the holds are the state's: a record loaded
// sets the switch and leaves the holds the scene has taken (here a new game's
// introduction) as they are.
TEST(StatusManager, TheSwitchAndTheHoldsLiveInTheGameState) {
    game::GameState state;
    engine::Scene scene{"Test", nullptr, 1};
    auto* sm = scene.CreateNode("Statue")->AddComponent<StatusManager>();
    sm->state = &state;
    scene.Begin();
    // Taken before the restore, as it would be for an introduction already on screen. Restore
    // overwrites the switch with the record's false but must not touch this hold.
    sm->HoldClock(game::ClockHold::intro);
    EXPECT_TRUE(state.clock.IsHeld(game::ClockHold::intro));
    sm->Restore(ClockTime(2, 9, 0), FourStatuses(100.0f, 20.0f, 80.0f, 80.0f), 15.0f, false, true, 18.0f);
    EXPECT_FALSE(state.settings.naturalPass);
    EXPECT_TRUE(state.clock.IsHeld(game::ClockHold::intro));
    EXPECT_EQ(state.clock.HeldNames(), std::vector<std::string>{"intro"});
    sm->ToggleSetTimePass(true);
    EXPECT_TRUE(state.settings.naturalPass);
    // The switch is on, yet the hold still wins. Only the release below lets time run, without the
    // switch being set again.
    EXPECT_FALSE(sm->IsTimeNaturalPass());
    sm->ReleaseClock(game::ClockHold::intro);
    EXPECT_TRUE(state.clock.HeldNames().empty());
    EXPECT_TRUE(sm->IsTimeNaturalPass());
}

TEST(StatusManager, PassSpreadsItsChangeAndEndsExactlyOnItsTotal) {
    struct Case {
        const char* name;
        std::vector<float> frames;  // cycled
    };
    const Case cases[] = {
        {"sixtieths", {1.0f / 60.0f}},
        {"sevenths", {1.0f / 7.0f}},
        {"ragged", {0.05f, 0.2f, 0.013f, 0.4f, 0.001f}},
        {"one long frame", {1.0f}},  // 75 minutes at once: clamped to the whole change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        FourStatuses reported;
        int reports = 0;
        f.sm->AddTime(60);
        f.sm->SetStatuses(FourStatuses(0, 0, -30, 0), false, [&](FourStatuses fs) {
            reported = fs;
            ++reports;
        });
        // The frame lengths are repeated in turn until the pass ends. The bound of 1000 only keeps
        // a pass that never stops from hanging the test; sixtieths need 48 frames.
        for (std::size_t i = 0; f.sm->IsTimeAtPassing && i < 1000; ++i) {
            f.scene.Tick(c.frames[i % c.frames.size()]);
            const int elapsed = f.Minutes() - kStart;
            if (f.sm->IsTimeAtPassing) {
                // In proportion to the minutes covered so far.
                EXPECT_NEAR(f.sm->PlayerEnergy(), 100.0f - 30.0f * static_cast<float>(elapsed) / 60.0f, 1e-3f);
            }
        }
        EXPECT_FALSE(f.sm->IsTimeAtPassing);
        // The clock may run past the end because a frame's minutes are not cut to fit. At 1/7 s a
        // frame is worth about 10.7 minutes, so the sixth one ends the pass at minute 64. The
        // energy change still totals exactly 30.
        EXPECT_GE(f.Minutes() - kStart, 60);
        EXPECT_NEAR(f.sm->PlayerEnergy(), 70.0f, 1e-3f);
        EXPECT_EQ(reports, 1);
        EXPECT_FLOAT_EQ(reported.Energy, -30.0f);
        // The unapplied remainder must be gone, or the next pass would start with part of this
        // one's change.
        EXPECT_FLOAT_EQ(f.sm->StatusesToChange.Energy, 0.0f);
    }
}

// A card's pay over the frames of its pass: whatever the frames, the balance moves by
// exactly the figure, each frame's change is raised with the card's name, and the callback
// reports the figure.
TEST(StatusManagerMoney, APassPaysExactlyItsFigureOverAnyFrames) {
    struct Case {
        const char* name;
        float money;  // as a card's change holds it: income positive
        int minutes;
        std::vector<float> frames;
    };
    const Case cases[] = {
        {"a kitchen shift in sixtieths", 80.0f, 480, {1.0f / 60.0f}},
        {"flyers in sevenths", 45.0f, 150, {1.0f / 7.0f}},
        {"an awkward pay over ragged frames", 99.99f, 97, {0.05f, 0.2f, 0.013f, 0.4f, 0.001f}},
        {"a cost spread over one long frame", -12.5f, 60, {1.0f}},
        {"one fen over many minutes", 0.01f, 480, {0.03f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const game::Money start = f.sm->Balance();
        game::Money raised;
        int changes = 0;
        // Adds up every raised amount, so a change that reached the balance without an event, or
        // an event without a change, breaks the equality with the figure. The balance carried by
        // the event must already include that change.
        f.sm->MoneyChangeEvent.Add([&](const game::MoneyChange& m) {
            raised += m.amount;
            ++changes;
            EXPECT_EQ(m.cause, game::MoneyCause::kCard);
            EXPECT_EQ(m.card, "后厨打工");
            EXPECT_EQ(m.balance, f.sm->Balance());
        });
        FourStatuses reported;
        f.sm->AddTime(c.minutes);
        f.sm->SetStatuses(FourStatuses(c.money, 0, 0, 0), false, [&](FourStatuses fs) { reported = fs; }, "后厨打工");
        // One fen over 480 minutes is the extreme case: most frames have nothing whole to pay, yet
        // the total must come out as one fen and not zero.
        for (std::size_t i = 0; f.sm->IsTimeAtPassing && i < 100000; ++i) f.scene.Tick(c.frames[i % c.frames.size()]);
        EXPECT_FALSE(f.sm->IsTimeAtPassing);
        const game::Money figure = game::Money::FromYuan(c.money);
        // Money is compared exactly, not within a tolerance. Paying 99.99 over 97 minutes in
        // uneven frames must give 9999 fen, so no rounding from single frames may pile up.
        EXPECT_EQ(f.sm->Balance() - start, figure);
        EXPECT_EQ(raised, figure);
        EXPECT_GT(changes, 0);
        EXPECT_EQ(game::Money::FromYuan(reported.Money), figure);
        EXPECT_EQ(f.state.purse.balance, f.sm->Balance());  // the balance lives in the game's state
    }
}

// Stopped early, a pass pays the part its minutes earned, in whole jiao for a figure of whole
// jiao (so the balance keeps what the header shows) and in whole fen otherwise, and reports
// what it paid.
TEST(StatusManagerMoney, AStoppedPassPaysWhatItsMinutesEarned) {
    struct Case {
        float money;
        int minutes, stopAfter;
        std::int64_t paidFen;
    };
    const Case cases[] = {
        {80.0f, 480, 1, 10},       // 800 jiao * 1/480 = 1.67: whole jiao, toward zero
        {80.0f, 480, 7, 110},      // 800 * 7/480 = 11.67
        {80.0f, 480, 479, 7980},   // one minute short: 798.33 jiao
        {80.0f, 480, 480, 8000},   // at the last minute, the whole figure
        {45.0f, 7, 3, 1920},       // 450 * 3/7 = 192.86 jiao
        {-12.5f, 3, 2, -830},      // a cost: 125 * 2/3 = 83.33 jiao taken
        {0.07f, 3, 1, 2},          // not whole jiao: 7 fen * 1/3, in whole fen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " stopped after " << c.stopAfter << " of " << c.minutes);
        Fixture f;
        // With both factors at 1, a one-second frame is exactly one game minute, so stopAfter is a
        // number of frames as well as of minutes.
        f.sm->TimeMulti = 1.0f;
        f.sm->TimePassingMulti = 1;  // one game minute per one-second frame
        const game::Money start = f.sm->Balance();
        // Starts at ones so that a callback that never ran would leave a value that matches no
        // expected payment.
        FourStatuses reported(1, 1, 1, 1);
        f.sm->AddTime(c.minutes);
        f.sm->SetStatuses(FourStatuses(c.money, 0, 0, 0), false, [&](FourStatuses fs) { reported = fs; }, "发传单");
        for (int i = 0; i < c.stopAfter; ++i) f.scene.Tick(1.0f);
        // In the case with all 480 minutes the pass has already ended by itself, and the stop is
        // skipped. The others are cut short here: 7 of 480 minutes earn 11.67 jiao of 800, paid as
        // 11 jiao, or 110 fen.
        if (f.sm->IsTimeAtPassing) f.sm->StopTimePassing();
        EXPECT_EQ((f.sm->Balance() - start).Fen(), c.paidFen);
        EXPECT_EQ(game::Money::FromYuan(reported.Money), game::Money::FromFen(c.paidFen));
    }
}

TEST(StatusManager, PassLandingExactlyStopsOnItsLastMinute) {
    Fixture f;
    f.sm->TimeMulti = 1.0f;
    f.sm->TimePassingMulti = 1;  // one game minute per one-second frame
    f.sm->AddTime(TimeSchedule(1, 0));
    f.sm->SetStatuses(FourStatuses(0, 0, -30, 0));
    // One minute short of the hour the pass must still be running. The next frame brings the
    // remaining time to zero and has to end it in that same frame, not one later.
    for (int i = 0; i < 59; ++i) f.scene.Tick(1.0f);
    EXPECT_TRUE(f.sm->IsTimeAtPassing);
    EXPECT_EQ(f.Minutes(), kStart + 59);
    f.scene.Tick(1.0f);
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    EXPECT_EQ(f.Minutes(), kStart + 60);
    EXPECT_EQ(f.sm->PassingClock.TransToMinutes(), 0);
    EXPECT_NEAR(f.sm->PlayerEnergy(), 70.0f, 1e-3f);
}

TEST(StatusManager, OvershootingFrameAppliesTheWholeRestAndStops) {
    Fixture f;
    f.sm->TimeMulti = 1.0f;
    f.sm->TimePassingMulti = 1;
    f.sm->AddTime(3);
    f.sm->SetStatuses(FourStatuses(0, 0, -9, 0));
    f.scene.Tick(5.0f);  // five minutes against three remaining
    // The clock takes all five minutes of the frame, while the change is capped at what was left:
    // the full -9 and no more, so energy is 100 - 9 = 91.
    EXPECT_EQ(f.Minutes(), kStart + 5);
    EXPECT_FLOAT_EQ(f.sm->PlayerEnergy(), 91.0f);
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
}

TEST(StatusManager, ZeroSpanPassStopsAtOnceAndAppliesNothing) {
    Fixture f;
    FourStatuses reported(1, 1, 1, 1);
    f.sm->AddTime(0);
    f.sm->SetStatuses(FourStatuses(0, 0, -5, 0), false, [&](FourStatuses fs) { reported = fs; });
    // This frame is far too short to yield a minute, so the stop comes from the zero span alone.
    // With no minutes covered there is no share to apply, and the callback still runs and reports
    // zero.
    f.scene.Tick(0.001f);
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    EXPECT_EQ(f.Minutes(), kStart);
    EXPECT_FLOAT_EQ(f.sm->PlayerEnergy(), 100.0f);
    EXPECT_FLOAT_EQ(reported.Energy, 0.0f);
}

TEST(StatusManager, FailedCheckAbortsThePassAndReportsOnlyTheAppliedPart) {
    Fixture f;
    f.sm->TimeMulti = 1.0f;
    f.sm->TimePassingMulti = 1;
    f.sm->SetPlayerEnergy(12.0f);
    // Going from 100 to 12 crosses the limit of 30 and posts a warning. Draining the feed and the
    // sounds leaves only the abort message to be found at the end.
    f.Posted();  // the low-energy warning on the way down
    f.sound.Played();
    FourStatuses reported;
    bool called = false;
    f.sm->AddTime(60);
    f.sm->SetStatuses(FourStatuses(0, 0, -10, 0), false, [&](FourStatuses fs) {
        reported = fs;
        called = true;
    });
    for (int i = 0; i < 60 && f.sm->IsTimeAtPassing; ++i) f.scene.Tick(1.0f);
    ASSERT_TRUE(called);
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    // The check refuses the first frame that finds energy under 10.
    EXPECT_LT(f.sm->PlayerEnergy(), 10.0f);
    // The pass takes 1/6 of a point per minute. Twelve minutes bring 12 down to about 10, and the
    // next gives 9.83, so the abort must come within a frame or two of the limit.
    EXPECT_GT(f.sm->PlayerEnergy(), 9.5f);
    EXPECT_LT(f.Minutes() - kStart, 60);
    // The report must equal what the body really lost, about 2 points here, and not the planned
    // 10.
    EXPECT_NEAR(reported.Energy, f.sm->PlayerEnergy() - 12.0f, 1e-4f);
    EXPECT_GT(reported.Energy, -10.0f);
    const auto posted = f.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "当前过于疲劳！已中止活动，请注意休息。");
    EXPECT_EQ(posted[0].icon, static_cast<int>(game::IconType::health));
    EXPECT_LE(posted[0].time, 0.0f);  // the feed's own stay time
    EXPECT_EQ(f.sound.Played(), Texts{"CantTip"});
}

TEST(StatusManager, MidPassCheckCanBeSwitchedOffPerPass) {
    Fixture f;
    f.sm->TimeMulti = 1.0f;
    f.sm->TimePassingMulti = 1;
    f.sm->SetPlayerEnergy(12.0f);
    // The second argument turns the midway check off for this pass. Energy then falls from 12 to
    // 2, straight through the limit that stopped the pass in the test above.
    f.sm->AddTime(60, false);
    f.sm->SetStatuses(FourStatuses(0, 0, -10, 0));
    for (int i = 0; i < 60; ++i) f.scene.Tick(1.0f);
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    EXPECT_NEAR(f.sm->PlayerEnergy(), 2.0f, 1e-3f);
    EXPECT_TRUE(f.sm->IsCheckStatusDuringTimePass);  // re-armed by the stop
}

TEST(StatusManager, AddTimeFormsAccumulateWithCarry) {
    Fixture f;
    f.sm->AddTime(50, false);
    EXPECT_FALSE(f.sm->IsCheckStatusDuringTimePass);
    f.sm->AddTime(ClockTime(0, 1, 20));  // leaves the check flag alone
    EXPECT_FALSE(f.sm->IsCheckStatusDuringTimePass);
    // Adds to the time already pending: 50 + 80 + 1350 minutes make 1480, which is one day of 1440
    // and 40 minutes. This form also turns the check back on, while the ClockTime form left it
    // alone.
    f.sm->AddTime(TimeSchedule(22, 30));
    EXPECT_TRUE(f.sm->IsCheckStatusDuringTimePass);
    EXPECT_TRUE(f.sm->IsTimeAtPassing);
    EXPECT_EQ(f.sm->PassingClock.Days(), 1);
    EXPECT_EQ(f.sm->PassingClock.Hours(), 0);
    EXPECT_EQ(f.sm->PassingClock.Minutes(), 40);
}

TEST(StatusManager, InstantMoneyIsPaidNowOrSkippedAndNeverReachesThePass) {
    Fixture f;
    f.sm->SetPlayerMoney(50.0f);
    // The second argument asks for the money at once. A cost above the balance is dropped without
    // failing the call, so 50 stays 50, and the cost is not deferred to the pass.
    f.sm->SetStatuses(FourStatuses(-80, 0, 0, 0), true);  // cannot afford: skipped silently
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 50.0f);
    f.sm->SetStatuses(FourStatuses(30, 0, 0, 0), true);  // income is always taken
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 80.0f);
    f.sm->SetStatuses(FourStatuses(-20, 0, -4, 0), true);
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 60.0f);
    // The 20 has been paid, so no money may be left for the pass, or it would be charged twice.
    // The energy part is still pending as usual.
    EXPECT_TRUE(f.sm->PassMoney.IsZero());
    EXPECT_FLOAT_EQ(f.sm->WholeStatusesToBe.Energy, -4.0f);
    // Without paying now, the cost is spread over the pass like the rest.
    f.sm->SetStatuses(FourStatuses(-10, 0, 0, 0));
    EXPECT_EQ(f.sm->PassMoney, game::Money::FromYuan(-10.0));  // a cost of ¥10 pending
}

TEST(StatusManager, PassStartedByTheCallbackKeepsItsTimeButLosesItsChange) {
    Fixture f;
    bool secondCalled = false;
    f.sm->AddTime(10);
    f.sm->SetStatuses(FourStatuses(0, 0, -1, 0), false, [&](FourStatuses) {
        // Called while the first pass is being stopped. The stop clears the change and the
        // callback after running the callback, so what is set here is lost, whereas the 30 minutes
        // added survive.
        f.sm->AddTime(30);
        f.sm->SetStatuses(FourStatuses(0, 0, -5, 0), false, [&](FourStatuses) { secondCalled = true; });
    });
    f.sm->StopTimePassing();
    EXPECT_TRUE(f.sm->IsTimeAtPassing);
    EXPECT_EQ(f.sm->PassingClock.TransToMinutes(), 30);
    EXPECT_FLOAT_EQ(f.sm->StatusesToChange.Energy, 0.0f);
    EXPECT_FALSE(static_cast<bool>(f.sm->StatusesChangedCallback));
    // Ends the pass that was started from the callback. Its own callback had been cleared, so
    // nothing is reported.
    f.sm->StopTimePassing();
    EXPECT_FALSE(secondCalled);
}

TEST(StatusManager, SettingTheTimeRaisesEventsInOrderBeforeTheDrift) {
    // Uses the real day curve, because a constant 18 degrees would leave the weather unchanged and
    // the order of events could not be seen.
    Fixture f(false);
    std::vector<std::string> log;
    const float weatherBefore = f.sm->WeatherHotness;
    // The listener gets the elapsed span, 90 minutes from 5:00 to 6:30. It must still see the old
    // weather, since the drift is worked out after the events.
    f.sm->TimeChangeEvent.Add([&](ClockTime d) {
        log.push_back("change " + std::to_string(d.TransToMinutes()));
        EXPECT_FLOAT_EQ(f.sm->WeatherHotness, weatherBefore);
    });
    // This second event carries the new time, and NowTime must already return it, so a listener
    // may read either one.
    f.sm->CheckNowTimeEvent.Add([&](ClockTime now) {
        log.push_back("now " + std::to_string(now.TransToMinutes()));
        EXPECT_EQ(f.sm->NowTime().TransToMinutes(), now.TransToMinutes());
    });
    f.sm->SetNowTime(ClockTime(0, 6, 30));
    f.sm->SetNowTime(ClockTime(0, 6, 30));  // not later: nothing
    f.sm->SetNowTime(ClockTime(0, 6, 0));   // the clock never goes back
    EXPECT_EQ(log, (std::vector<std::string>{"change 90", "now 390"}));
    // The arguments are the height of the day's bump, its peak hour and the base temperature,
    // matching the fixture's normal weather.
    EXPECT_FLOAT_EQ(f.sm->WeatherHotness, StatusManager::GetHotByTime(ClockTime(0, 6, 30), 12, 14, 18));
    EXPECT_LT(f.sm->PlayerWater(), 100.0f);
}

TEST(StatusManager, ConversionsBetweenRealAndGameTime) {
    Fixture f;
    // These conversions use the pass speed of 75 minutes per second: 1:15 is 75 minutes, or 1 s,
    // and 2:30 is 150 minutes, or 2 s. The static forms below take the speed as an argument
    // instead.
    EXPECT_FLOAT_EQ(f.sm->TurnClockToRealTime(ClockTime(0, 1, 15)), 1.0f);
    EXPECT_FLOAT_EQ(f.sm->TurnClockToRealTime(TimeSchedule(2, 30)), 2.0f);
    // 2.5 s at 15 per second is 37.5 minutes, and the half is cut off.
    EXPECT_EQ(StatusManager::RealTimeToClock(2.5f, 15.0f).TransToMinutes(), 37);
    EXPECT_FLOAT_EQ(StatusManager::ClockToRealTime(ClockTime(0, 1, 0), 15.0f), 4.0f);
    // Passed by reference: 0.1 s is 1.5 minutes, of which one whole minute is returned. The half
    // minute is written back to t as seconds, 0.5 / 15, so that the caller can carry it.
    float t = 0.1f;
    EXPECT_EQ(f.sm->TurnTimeToClock(t).TransToMinutes(), 1);
    EXPECT_NEAR(t, 0.5f / 15.0f, 1e-6f);
}

TEST(StatusManager, BrokenSpeedNeverPoisonsTheCarriedFraction) {
    Fixture f;
    f.sm->TimeMulti = 0.0f;
    f.scene.Tick(0.1f);
    // The carry is added to on every frame, so one NaN or infinity in it would spoil each later
    // step of the clock.
    EXPECT_TRUE(std::isfinite(f.sm->Clock().carry));
    f.sm->TimeMulti = 1e30f;
    f.scene.Tick(1.0f);  // saturates rather than overflowing; the clock never runs back
    EXPECT_GE(f.Minutes(), kStart);
    EXPECT_TRUE(std::isfinite(f.sm->Clock().carry));
}

// ---------------------------------------------------------------- money

TEST(StatusManagerMoney, ChangeMoneyRefusesOnlyPaymentsThatEndBelowZero) {
    struct Case {
        float money, delta;
        bool ok;
        float after;
    };
    const Case cases[] = {
        {40, -50, false, 40}, {-5, 10, true, 5}, {50, -50, true, 0}, {-5, -1, false, -5}, {-20, 5, true, -15},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sm->SetPlayerMoney(c.money);
        // CheckMoney asks only whether the result is at least zero. ChangeMoney is more lenient:
        // from -20 an income of 5 still ends below zero, so the check fails, but the income is
        // accepted.
        EXPECT_EQ(f.sm->CheckMoney(c.delta), c.money + c.delta >= 0);
        EXPECT_EQ(f.sm->ChangeMoney(c.delta), c.ok) << c.money << " " << c.delta;
        EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), c.after);
    }
}

TEST(StatusManagerMoney, LowBalanceWarnsOncePerCrossing) {
    Fixture f;
    const std::string warning = "余额已不足￥100，请注意收支平衡！";
    // Exactly 100 is not yet low. The drop to 99.9 is the crossing that warns, and further drops
    // below the limit stay silent.
    f.sm->SetPlayerMoney(100.0f);
    EXPECT_TRUE(f.Posted().empty());
    f.sound.Played();
    f.sm->SetPlayerMoney(99.9f);
    EXPECT_EQ(f.Posted(), Texts{warning});
    EXPECT_EQ(f.sound.Played(), Texts{"CantTip"});
    f.sm->SetPlayerMoney(99.0f);
    f.sm->SetPlayerMoney(50.0f);
    EXPECT_TRUE(f.Posted().empty());
    EXPECT_TRUE(f.sound.Played().empty());
    // Going back above 100 allows the next warning. The payment of 60 then crosses again at 90,
    // this time through ChangeMoney, which must warn like the setter.
    f.sm->SetPlayerMoney(150.0f);
    EXPECT_TRUE(f.sm->ChangeMoney(-60.0f));
    const auto posted = f.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, warning);
    EXPECT_EQ(posted[0].icon, static_cast<int>(game::IconType::money));
}

TEST(StatusManagerMoney, AbsoluteTextKeepsOneDecimalOnlyWhenTheFractionShows) {
    struct Case {
        float money;
        const char* text;
    };
    // The sign is dropped and the amount is rounded to one decimal, printed only if it is not
    // zero. 12.05, 7.25 and 0.05 go down to 12, 7.2 and 0, while 499.99 goes up to 500.
    const Case cases[] = {{12.05f, "￥12"}, {-3.5f, "￥3.5"}, {200, "￥200"},   {-0.05f, "￥0"},
                          {2999, "￥2999"}, {7.25f, "￥7.2"}, {499.99f, "￥500"}, {0.004f, "￥0"}};
    for (const Case& c : cases) EXPECT_EQ(StatusManager::GetMoneyABSStr(c.money), c.text) << c.money;
}

// ---------------------------------------------------------------- body model

TEST(StatusManagerBody, DayCurveAtItsLandmarks) {
    Fixture f(false);
    const float B = 18.0f;
    struct Case {
        int hour;
        float fraction;
    };
    // Each fraction is a share of the 12-degree bump. The curve is symmetric about 14:00, so 10
    // and 18 agree, and it wraps around midnight: 22 and 6 are both eight hours from the peak. The
    // lowest value is twelve hours away, at 2:00.
    const Case cases[] = {{2, 0.009f}, {6, 0.125f}, {10, 0.594f}, {12, 0.878f}, {14, 1.0f},
                          {16, 0.878f}, {18, 0.594f}, {20, 0.310f}, {22, 0.125f}, {0, 0.039f}};
    for (const Case& c : cases) {
        // The day index plays no part.
        EXPECT_NEAR(f.sm->GetHotByTime(ClockTime(c.hour % 3, c.hour, 0)), B + 12.0f * c.fraction, 12.0f * 0.0006f)
            << c.hour;
    }
    EXPECT_FLOAT_EQ(f.sm->GetHotByTime(ClockTime(0, 14, 0)), B + 12.0f);
    // The bump never quite vanishes: 0.009 of 12 degrees leaves 0.11 above the base at its lowest
    // point.
    EXPECT_NEAR(f.sm->GetHotByTime(ClockTime(0, 2, 0)), B + 0.11f, 0.005f);
    EXPECT_NEAR(f.sm->GetHotByTime(ClockTime(0, 10, 0)), B + 7.13f, 0.005f);
    EXPECT_FLOAT_EQ(f.sm->GetHotByTime(ClockTime(0, 10, 0)), f.sm->GetHotByTime(ClockTime(0, 18, 0)));
    // The divisor is 2 x standard squared, so a one-hour offset is tiny.
    EXPECT_NEAR(StatusManager::Gauss(13.0f, 1.0f, 12.0f, 1.4f), std::exp(-0.5f * (1.0f / 3.92f) * (1.0f / 3.92f)), 1e-6f);
}

TEST(StatusManagerBody, ContributionsAddUpAndFeedTheForecast) {
    Fixture f(false);
    f.sm->TemperatureBasicMaxEvent.Add([](float& basic, float&) { basic += 4.0f; });          // weather
    f.sm->TemperatureBasicMaxEvent.Add([](float& basic, float& peak) { basic += 2.0f; peak -= 2.0f; });  // a place
    // Listeners add to shared references, so their effects sum up: the base becomes 18 + 4 + 2 =
    // 24 and the peak 12 - 2 = 10, giving 34 at 14:00.
    EXPECT_FLOAT_EQ(f.sm->GetHotByTime(ClockTime(0, 14, 0)), 18.0f + 6.0f + 10.0f);
    // Takes the offsets as arguments in place of the listeners. Adding both would give 38 instead
    // of 34.
    EXPECT_FLOAT_EQ(f.sm->GetHotByDefinedPlus(ClockTime(0, 14, 0), 6.0f, -2.0f), 34.0f);
    EXPECT_EQ(f.sm->GetWeatherString(), "最高温：34°，最低温：24°。");

    Fixture cold(false);
    // The peak becomes 12 - 15 = -3, so 14:00 is the coldest hour at -6.7 and the base of -3.7 is
    // the warmest. The forecast must swap the two rather than print a maximum below the minimum.
    cold.sm->BasicHotness = -3.7f;
    cold.sm->TemperatureBasicMaxEvent.Add([](float&, float& peak) { peak -= 15.0f; });  // the bump turns into a dip
    EXPECT_EQ(cold.sm->GetWeatherString(), "最高温：-3°，最低温：-6°。");  // truncated toward zero
}

TEST(StatusManagerBody, SpringStepIsNearlyIndependentOfHowTheSpanIsCut) {
    // SmoothHotness updates the velocity through its reference, so the single step and the sixty
    // small ones each need a variable of their own, both starting at 2.
    float v1 = 2.0f;
    const float once = StatusManager::SmoothHotness(18.0f, 30.0f, v1, 2.0f, 1.0f);
    float v60 = 2.0f;
    float many = 18.0f;
    for (int i = 0; i < 60; ++i) many = StatusManager::SmoothHotness(many, 30.0f, v60, 2.0f, 1.0f / 60.0f);
    EXPECT_NEAR(once, 21.90f, 0.01f);
    EXPECT_NEAR(many, 21.90f, 0.01f);
    // A step that would pass the target lands on it and stops.
    float v = 50.0f;
    // An overshooting step is set to exactly 30 and its velocity to zero. A velocity left over
    // would carry hotness past the target on the next step.
    EXPECT_FLOAT_EQ(StatusManager::SmoothHotness(18.0f, 30.0f, v, 2.0f, 10.0f), 30.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(StatusManagerBody, WaterAndEnergyRatesAtTheirBoundaries) {
    // The signs differ: waterPerHour is a loss and positive, while energyPerHour is a gain, so a
    // loss of energy is negative.
    struct Case {
        float hotness, water;
        float waterPerHour, energyPerHour;
    };
    const float rootTen = std::sqrt(10.0f);
    // The roots are distances from a limit. Above 27 degrees water goes at 2 * sqrt(hotness - 26),
    // and in the cold at 1 / sqrt(18 - hotness), so 16 gives 1 / sqrt(2). Below 16 energy goes at
    // 2 * sqrt(16 - hotness), so 10 gives 2 * sqrt(6).
    const Case cases[] = {
        {26.5f, 50, 0.0f, -1.0f},                                   // no water lost between 26 and 27
        {27.01f, 50, 2.0f * std::sqrt(1.01f), -1.0f},
        {26.0f, 50, 2.0f, -1.0f},
        {17.75f, 50, 2.0f, 0.0f},
        {10.0f, 50, 1.0f / std::sqrt(8.0f), -2.0f * std::sqrt(6.0f)},
        {25.0f, 50, 2.0f, -1.0f},
        {30.0f, 50, 2.0f * std::sqrt(4.0f), -1.0f},
        {30.5f, 50, 2.0f * std::sqrt(4.5f), -3.0f * std::sqrt(1.5f)},
        {24.9f, 50, 2.0f, 2.0f},
        {20.0f, 50, 2.0f, 0.0f},
        {16.0f, 50, 1.0f / std::sqrt(2.0f), 0.0f},
        {15.0f, 50, 1.0f / std::sqrt(3.0f), -2.0f},
        {20.0f, 22, 2.0f, -2.0f * rootTen},  // water 20 after the hour's loss
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sm->Body().hotness = c.hotness;
        f.sm->Body().water = c.water;
        f.sm->Body().energy = 50.0f;
        // Water must be worked out first, because energy depends on the water left after the hour.
        // In the last case 22 falls to 20, ten under the mark of 30, which costs 2 * sqrt(10)
        // energy.
        f.sm->CalcWater(ClockTime(0, 1, 0));
        EXPECT_NEAR(c.water - f.sm->PlayerWater(), c.waterPerHour, 1e-4f) << c.hotness;
        f.sm->CalcEnergy(ClockTime(0, 1, 0));
        EXPECT_NEAR(f.sm->PlayerEnergy() - 50.0f, c.energyPerHour, 1e-4f) << c.hotness << " " << c.water;
    }
    // The span counts days and hours as well as minutes.
    Fixture f;
    f.sm->Body().hotness = 20.0f;
    f.sm->Body().water = 100.0f;
    // One day, one hour and 30 minutes are 25.5 hours. At 2 per hour that takes 51 and leaves 49.
    f.sm->CalcWater(ClockTime(1, 1, 30));
    EXPECT_NEAR(f.sm->PlayerWater(), 100.0f - 2.0f * 25.5f, 1e-3f);
}

TEST(StatusManagerBody, EnergyAndWaterStayWithinZeroToHundred) {
    Fixture f;
    f.sm->SetPlayerEnergy(130.0f);
    f.sm->SetPlayerWater(101.0f);
    EXPECT_FLOAT_EQ(f.sm->PlayerEnergy(), 100.0f);
    EXPECT_FLOAT_EQ(f.sm->PlayerWater(), 100.0f);
    f.sm->SetPlayerHotness(50.0f);  // hotness is not clamped
    EXPECT_FLOAT_EQ(f.sm->PlayerHotness(), 50.0f);
    // No FaintManager is wired in this fixture, so reaching zero shows the clamping alone, without
    // a faint.
    f.sm->SetPlayerWater(-2.0f);
    EXPECT_FLOAT_EQ(f.sm->PlayerWater(), 0.0f);
}

TEST(StatusManagerBody, AlarmsFireOncePerCrossingAndReArmInTheSafeBand) {
    Fixture f;
    const std::string tired = "检测到您心率过高，建议暂停高强度劳动！";
    // Stops just above the limit of 30 so that the next call is a clean crossing. The alarm then
    // stays disarmed until energy rises above 31, a gap that keeps small swings around 30 from
    // repeating the message.
    f.sm->SetPlayerEnergy(35.0f);
    f.sm->SetPlayerEnergy(29.0f);
    EXPECT_FALSE(f.sm->Body().energyAlarmReady);
    f.sm->SetPlayerEnergy(25.0f);
    f.sm->SetPlayerEnergy(31.0f);  // not above 31: still disarmed
    f.sm->SetPlayerEnergy(29.0f);
    EXPECT_EQ(f.Posted(), Texts{tired});
    f.sm->SetPlayerEnergy(31.5f);
    EXPECT_TRUE(f.sm->Body().energyAlarmReady);
    f.sm->SetPlayerEnergy(29.5f);
    EXPECT_EQ(f.Posted(), Texts{tired});

    f.sm->SetPlayerWater(40.0f);
    f.sm->SetPlayerWater(-1.0f);  // the crossing warns even on the way to empty
    EXPECT_EQ(f.Posted(), Texts{"检测到您电解质失衡，请注意补水！"});

    f.sm->SetPlayerHotness(30.0f);
    // Heat and cold share one flag. It is cleared above 34 or below 14 and set again only between
    // 15 and 33, so 33.5 is no longer too hot but does not re-arm it.
    f.sm->SetPlayerHotness(35.0f);
    EXPECT_FALSE(f.sm->Body().hotAlarmReady);
    f.sm->SetPlayerHotness(33.5f);  // back under 34 but not inside 15..33
    EXPECT_FALSE(f.sm->Body().hotAlarmReady);
    f.sm->SetPlayerHotness(32.0f);
    EXPECT_TRUE(f.sm->Body().hotAlarmReady);
    f.sm->SetPlayerHotness(13.0f);  // cold warning clears the same flag
    EXPECT_FALSE(f.sm->Body().hotAlarmReady);
    // Back in the band at 20, the flag is armed again, so the second drop to 13.5 posts the cold
    // message once more.
    f.sm->SetPlayerHotness(20.0f);
    f.sm->SetPlayerHotness(13.5f);
    EXPECT_EQ(f.Posted(), (Texts{"检测到您体温过高，请注意避暑！", "检测到您体温过低，请注意保温！",
                                  "检测到您体温过低，请注意保温！"}));
}

// ---------------------------------------------------------------- checks

TEST(StatusManagerChecks, StatusCheckReasonsAndConnectors) {
    // The result and the text are checked apart, because a reason can be written while the check
    // still passes, as with the cold one.
    struct Case {
        float hot, water, energy;
        FourStatuses fs;
        bool ok;
        const char* text;
    };
    // A reason needs both a body value past its limit and a change in fs that pushes it further.
    // At 37 degrees a change of +1 is reported and one of -1 is not. Further reasons are joined by
    // a connector, and the text keeps its opening words even with no reason.
    const Case cases[] = {
        {20, 50, 5, {0, 0, -1, 0}, false, "当前过于疲劳！"},
        {37, 5, 50, {0, 1, 0, -1}, false, "当前温度过高！且极度缺水！"},
        {10, 5, 50, {0, -1, 0, -1}, false, "当前温度过低！极度缺水！"},  // the cold reason alone never fails
        {10, 50, 50, {0, -1, 0, 0}, true, "当前温度过低！"},
        {37, 96, 5, {0, 1, -1, 1}, false, "当前温度过高！且饮水过多。且过于疲劳！"},
        {37, 5, 5, {0, -1, 1, 1}, true, "当前"},  // only the direction fs pushes counts
        {20, 95, 50, {0, 0, 0, 1}, false, "当前饮水过多。"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sm->Body().hotness = c.hot;
        // Writes the body directly rather than through the setters, which would post alarms on the
        // way.
        f.sm->Body().water = c.water;
        f.sm->Body().energy = c.energy;
        std::string text;
        EXPECT_EQ(f.sm->StatusCheck(c.fs, text), c.ok) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(StatusManagerChecks, EnglishReasonsUseTheEnglishConnector) {
    Fixture f;
    f.sm->Body().hotness = 37;
    f.sm->Body().water = 5;
    game::Language::version = game::LanguageEnum::english;
    std::string text;
    const bool ok = f.sm->StatusCheck(FourStatuses(0, 1, 0, -1), text);
    // The language is a static shared by all tests in the process, so it is put back before the
    // assertions and later tests see Chinese again.
    game::Language::version = game::LanguageEnum::chinese;
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "当前I'm melting. And I'm parched!");
}

TEST(StatusManagerChecks, BusyAndTheSettingsSwitch) {
    Fixture f;
    f.sm->Body().energy = 5;
    // Energy of 5 would fail this check, so the pass below comes from the switch alone. With
    // checks off the text is left empty, without even its opening words.
    f.sm->SetCheckStatueBeforeAction(false);
    std::string text;
    EXPECT_TRUE(f.sm->StatusCheck(FourStatuses(0, 0, -1, 0), text));
    EXPECT_EQ(text, "");
    f.sm->AddTime(10);
    EXPECT_FALSE(f.sm->IsNotBusy());
    EXPECT_TRUE(f.sm->StatusCheck(FourStatuses(0, 0, -1, 0), text));  // busy not asked
    // The form without a change asks whether another activity is running. The switch does not
    // cover that, so it still refuses during a pass.
    EXPECT_FALSE(f.sm->StatusCheck(text));
    EXPECT_EQ(text, "当前忙，请等待其他活动完成...");
    std::string food;
    // The food check obeys the same switch: 50 energy less from a level of 5 is let through.
    EXPECT_TRUE(f.sm->FoodStatusCheck(FourStatuses(0, 0, -50, 0), food));
    EXPECT_EQ(food, "");
}

TEST(StatusManagerChecks, FoodCheckLooksAtTheProjectedValues) {
    struct Case {
        float hot, water, energy;
        FourStatuses fs;
        bool ok;
        const char* text;
    };
    // The limits are tested on the value plus the change. Water at 60 + 45 = 105 is too much, and
    // 25 - 10 = 15 is too little; 30 + 7 = 37 degrees is too hot. Cold is again reported without
    // failing the check.
    const Case cases[] = {
        {20, 40, 50, {0, 0, 0, 70}, true, "检测到您"},  // water not above 50
        {20, 60, 50, {0, 0, 0, 45}, false, "检测到您饮水过多。"},
        {20, 25, 50, {0, 0, 0, -10}, false, "检测到您正在脱水。"},
        {20, 50, 25, {0, 0, -10, 0}, false, "检测到您比较疲劳。"},
        {30, 50, 50, {0, 7, 0, 0}, false, "检测到您体温过高！"},
        {13, 50, 50, {0, -2, 0, 0}, true, "检测到您体温过低！"},
        {30, 60, 15, {0, 7, -10, 45}, false, "检测到您体温过高！且饮水过多。且比较疲劳。"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sm->Body().hotness = c.hot;
        f.sm->Body().water = c.water;
        f.sm->Body().energy = c.energy;
        std::string text;
        EXPECT_EQ(f.sm->FoodStatusCheck(c.fs, text), c.ok) << c.text;
        EXPECT_EQ(text, c.text);
    }
}
