/*
 * Drives hand-wired cards through a confirm, a run and their display, then through the manager
 * that picks which of them are shown. A confirm passes a chain of checks and then starts the
 * clock's pass, during which the card applies its changes bit by bit until the pass ends or is
 * stopped. Cards are added and given their values before the scene begins. The clock then stands
 * at 5:00 of day 0 with ¥200 and 100 energy, which the expected numbers build on. Reading notices
 * or sounds also empties them, so each read covers just the steps since the last one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/world/ActionStartSFX.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "tests/game/world/LocationActionFixture.h"

using game::ClockTime;
using game::FourStatuses;
using game::LocationAction;
using game::TimeSchedule;
using game_test::ActionScene;
using game_test::kMapIcon;
using game_test::kMoneyIcon;
using game_test::Notice;
using Names = std::vector<std::string>;

namespace {

// A paid card: ¥50 for an hour that costs 20 energy, usable every two hours.
LocationAction* PaidCard(ActionScene& s) {
    // The hour comes from the fixture's default duration. Money is the first of the four values
    // and energy the third, with costs negative.
    LocationAction* a = s.AddCard("Paid", 0);
    a->fourStatuses = {-50.0f, 0.0f, -20.0f, 0.0f};
    a->timeCoolDown = {2, 0};
    return a;
}

}  // namespace

// Each case breaks the checks from one step on, so the first broken step must be the one
// that answers; a refusal plays "CantTip", posts one map notice and changes nothing.
TEST(LocationActionConfirm, ChecksRunInOrderAndTheFirstFailureAnswers) {
    struct Case {
        int firstBroken;  // 1 closed, 2 sleep hook, 3 cooldown, 4 busy, 5 fitness, 6 money
        std::vector<Notice> notices;
    };
    // The sleep hook's case expects no notice and no sound: when a hook refuses, the card itself
    // stays silent and leaves any answer to the hook.
    const std::vector<Case> cases = {
        {1, {{kMapIcon, "这里还没开放。", 2.0f}}},
        {2, {}},
        {3, {{kMapIcon, "太早啦，等到<color=#336699FF>7点整</color>再试试吧！", 3.0f}}},
        {4, {{kMapIcon, "当前忙，请等待其他活动完成...", 2.0f}}},
        {5, {{kMapIcon, "当前过于疲劳！状态好些再来吧！", 3.0f}}},
        {6, {{kMapIcon, "现有余额<color=#FF7F00FF>￥49.5</color>不足！", 2.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstBroken);
        ActionScene s;
        LocationAction* a = PaidCard(s);
        s.Begin();
        // One run at 5:00 puts the card in its cooldown until 7:00.
        a->OnYesButtonClick();
        // The run ends at 6:00, an hour before the cooldown does, so cases 1 to 3 start the second
        // confirm with the cooldown still on. Its output is then thrown away.
        s.RunPass();
        s.TakeNotices();
        s.Played();

        int hookCalls = 0;
        const int k = c.firstBroken;
        // Each line below breaks one step for the cases up to that step. Case 4, for example, is
        // open, has no hook and is past its cooldown, but is busy, tired and short of money at
        // once, so a check run out of order would give the wrong answer.
        if (k <= 1) a->IsOpen = false;
        // Counts the call, then refuses. In case 1 the hook is set as well but must not be called,
        // since the closed card answers first.
        if (k <= 2) a->sleepCheck = [&] { return ++hookCalls, false; };
        // The condition points the other way because the cooldown is already broken by the first
        // run; later cases have to mend it by moving the clock to its end.
        if (k > 3) s.SetClock(ClockTime(0, 7, 0));
        // Starts a pass that does not belong to this card, which is what makes the player busy.
        if (k <= 4) s.sm->AddTime(30);
        if (k <= 5) s.sm->Body().energy = 5.0f;
        // True in all six cases, so money is always half a yuan short of the price of 50 and the
        // balance can be compared with one number below.
        if (k <= 6) s.sm->StoreMoney(game::Money::FromYuan(49.5f));
        // Taken after the setup, as cases up to 4 are already in a pass; a refusal must neither
        // start a pass nor stop that one.
        const bool wasBusy = s.sm->IsTimeAtPassing;
        const ClockTime nextUse = a->NextUse();

        a->OnYesButtonClick();

        EXPECT_EQ(s.TakeNotices(), c.notices);
        EXPECT_EQ(s.Played(), c.notices.empty() ? Names{} : Names{"CantTip"});
        EXPECT_EQ(hookCalls, k == 2 ? 1 : 0);
        EXPECT_EQ(s.sm->IsTimeAtPassing, wasBusy);
        EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 49.5f);
        // A refused confirm must not start the cooldown again.
        EXPECT_EQ(a->NextUse().TransToMinutes(), nextUse.TransToMinutes());
    }
}

TEST(LocationActionConfirm, CooldownEndsExactlyAtNextUseTime) {
    ActionScene s;
    LocationAction* a = PaidCard(s);
    a->timeCoolDown = {3, 25};
    s.Begin();
    a->OnYesButtonClick();
    s.RunPass();
    // The cooldown counts from the confirm and not from the end of the run: 5:00 plus 3:25 is
    // 8:25, while counting from 6:00 would give 9:25.
    EXPECT_EQ(a->NextUse().TransToMinutes(), ClockTime(0, 8, 25).TransToMinutes());
    s.TakeNotices();
    s.Played();

    // One minute early is still refused; at 8:25 itself the card works, so the end of the cooldown
    // is not part of it.
    s.SetClock(ClockTime(0, 8, 24));
    a->OnYesButtonClick();
    EXPECT_EQ(s.TakeNotices(),
              (std::vector<Notice>{{kMapIcon, "太早啦，等到<color=#336699FF>8点25分</color>再试试吧！", 3.0f}}));
    EXPECT_FALSE(s.sm->IsTimeAtPassing);

    s.SetClock(ClockTime(0, 8, 25));
    a->OnYesButtonClick();
    EXPECT_TRUE(s.sm->IsTimeAtPassing);
    EXPECT_TRUE(s.TakeNotices().empty());
}

TEST(LocationActionConfirm, SleepHookReplacesTheBedtimeGuard) {
    // Declared before the scenes because the hooks keep references to them, and so they outlive
    // the cards that hold those hooks.
    int sleepCalls = 0, guardCalls = 0;
    TimeSchedule guarded;
    {
        ActionScene s;
        LocationAction* a = s.AddCard("Bed", 0);
        a->sleepCheck = [&] { return ++sleepCalls, true; };
        // Set on the bed as well, to show that a card with a sleep hook passes without the guard
        // being asked.
        a->forceSleepCheck = [&](TimeSchedule ts) { return ++guardCalls, guarded = ts, true; };
        s.Begin();
        a->OnYesButtonClick();
        EXPECT_EQ(sleepCalls, 1);
        EXPECT_EQ(guardCalls, 0);
        EXPECT_TRUE(s.sm->IsTimeAtPassing);
    }
    // Without a sleep hook the guard is asked about the card's whole duration.
    ActionScene s;
    LocationAction* b = s.AddCard("Work", 0);
    b->timeCost = {4, 30};
    b->forceSleepCheck = [&](TimeSchedule ts) { return ++guardCalls, guarded = ts, false; };
    s.Begin();
    b->OnYesButtonClick();
    EXPECT_EQ(guardCalls, 1);
    // 4 hours 30 minutes are 4 * 60 + 30 = 270 minutes, so the guard can judge when the activity
    // would end and not just when it starts.
    EXPECT_EQ(guarded.TransToMinutes(), 270);
    EXPECT_FALSE(s.sm->IsTimeAtPassing);
    EXPECT_TRUE(s.TakeNotices().empty());
    EXPECT_TRUE(s.Played().empty());
}

TEST(LocationActionConfirm, PaidActionWithExactlyTheMoneyIsChargedAtOnce) {
    ActionScene s;
    LocationAction* a = PaidCard(s);
    s.Begin();
    // The balance equals the price, the edge of the money check: 50 against 50 passes, while 49.5
    // is refused in the test of the checks.
    s.sm->StoreMoney(game::Money::FromYuan(50.0f));
    a->OnYesButtonClick();
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 0.0f);  // paid before the pass begins
    EXPECT_EQ(s.Played(), Names{"Spend_Money"});
    // The card cannot be tapped while its own run is on.
    EXPECT_FALSE(a->backbutton->interactable);
    s.RunPass();
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 0.0f);  // and never again
    // Money is taken at the confirm, but the energy goes during the pass: 100 less 20 leaves 80.
    // The tolerance allows for adding up many small float steps.
    EXPECT_NEAR(s.sm->PlayerEnergy(), 80.0f, 1e-3f);
    // A cost is no income: no report when it ends.
    EXPECT_TRUE(s.TakeNotices().empty());
    EXPECT_EQ(s.Played(), Names{});
}

TEST(LocationActionConfirm, StartSoundIsTheCardsOwnOnlyWithoutStartSubscribers) {
    struct Case {
        float money;
        const char* sound;  // the card's start sound, "" for none
        Names played;
    };
    // Without a start sound, a cost plays "Spend_Money" while a free or paying card plays "Ok".
    // With one, that sound is heard in place of both, even when money is spent.
    const std::vector<Case> cases = {
        {0.0f, "", {"Ok"}},        {30.0f, "", {"Ok"}},        {-12.0f, "", {"Spend_Money"}},
        {0.0f, "Bath", {"Bath"}},  {-12.0f, "Bath", {"Bath"}}, {0.0f, "Drink", {"Drink"}},
        {-12.0f, "Eat", {"Eat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " / " << c.sound);
        ActionScene s;
        LocationAction* a = s.AddCard("Card", 0);
        a->fourStatuses.Money = c.money;
        if (*c.sound) {
            // Sits on a node of its own and finds the card through its action pointer, so it need
            // not share the card's node.
            auto* sfx = s.scene.CreateNode("Sound")->AddComponent<game::ActionStartSFX>();
            sfx->action = a;
            sfx->sfxName = c.sound;
        }
        s.Begin();
        a->OnYesButtonClick();
        // Comparing the whole list also rules out a second sound played along with the right one.
        EXPECT_EQ(s.Played(), c.played);
    }
}

TEST(LocationActionRun, IncomeArrivesDuringThePassAndOnlyTheAppliedPartIsReported) {
    ActionScene s;
    LocationAction* a = s.AddCard("Shift", 3);
    a->timeCost = {4, 0};
    a->fourStatuses = {120.0f, 0.0f, -40.0f, 0.0f};
    std::vector<FourStatuses> done;
    // Collects what the card says it really applied, which differs from its full values when the
    // run is cut short.
    a->OnActionDoneEvent.Add([&](FourStatuses fs) { done.push_back(fs); });
    s.Begin();
    a->OnYesButtonClick();
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 200.0f);  // nothing paid at once
    EXPECT_EQ(s.Played(), Names{"Ok"});

    s.Frames(16);  // a pass frame moves 7.5 minutes: 16 of them are two hours
    // Two of the four hours are done, so half of the 120 has arrived: 200 + 60 = 260.
    EXPECT_NEAR(s.sm->PlayerMoney(), 260.0f, 0.01f);
    EXPECT_NEAR(a->backImage->fillAmount(), 0.5f, 1e-4f);
    EXPECT_EQ(a->MinutesLeft(), 120);

    // Ends the run without another frame, so the report, the sound and the reset of the card must
    // all happen inside this call.
    s.sm->StopTimePassing();  // cut short half way
    ASSERT_EQ(done.size(), 1u);
    // Half of 120 and half of -40. Reporting the full values here would promise money the player
    // never got.
    EXPECT_NEAR(done[0].Money, 60.0f, 0.01f);
    EXPECT_NEAR(done[0].Energy, -20.0f, 0.01f);
    EXPECT_EQ(s.TakeNotices(),
              (std::vector<Notice>{{kMoneyIcon, "近期收支：您收入了<color=#FF7F00FF>￥60</color>！", -1.0f}}));
    EXPECT_EQ(s.Played(), Names{"Earn_Money"});
    // The card is itself again: nothing left to run, full, tappable, no longer in the
    // clock's events.
    EXPECT_EQ(a->MinutesLeft(), 0);
    EXPECT_FLOAT_EQ(a->backImage->fillAmount(), 1.0f);
    EXPECT_TRUE(a->backbutton->interactable);
    // A card that stayed subscribed would go on applying its changes in the next pass, whoever
    // started it.
    EXPECT_FALSE(s.sm->TimeChangeEvent.HasSubscribers());
}

TEST(LocationActionRun, TemperatureOffsetsApplyOnlyWhileRunning) {
    ActionScene s;
    LocationAction* a = s.AddCard("Bath", 0);
    a->plusBasicHotness = -3.0f;
    a->plusMaxHotness = -1.5f;
    s.Begin();
    // Raises the event itself with zeros, so the result is the sum of what the subscribers add at
    // that moment.
    const auto sums = [&] {
        float basic = 0.0f, max = 0.0f;
        s.sm->TemperatureBasicMaxEvent.Invoke(basic, max);
        return std::pair{basic, max + 12.0f};  // the fixture's flattening taken out
    };
    EXPECT_EQ(sums(), (std::pair{0.0f, 0.0f}));
    a->OnYesButtonClick();
    // The pass starts on the frame after the confirm, so two frames make sure that the run is
    // under way.
    s.Frames(2);
    EXPECT_EQ(sums(), (std::pair{-3.0f, -1.5f}));
    s.RunPass();
    EXPECT_EQ(sums(), (std::pair{0.0f, 0.0f}));
}

TEST(LocationActionCard, ExpandCollapseAndCancelSwapTheCardsParts) {
    ActionScene s;
    LocationAction* a = s.AddCard("Card", 0);
    s.Begin();
    // Sets a known start, since the cards are built with both their collapsed and their expanded
    // parts present.
    a->Collapse();
    const auto shown = [](const engine::Node* n) { return n->activeSelf(); };
    const auto collapsedLook = [&] {
        return shown(a->timeUI->node) && shown(a->priceUI->node) && shown(a->hotUI->node->parent()) &&
               shown(a->energyUI->node->parent()) && shown(a->waterUI->node->parent()) && shown(a->property) &&
               !shown(a->detailUI->node) && !shown(a->yesButton->node) && !shown(a->noButton->node);
    };
    // Written out in full and not as the opposite of the collapsed look, which would already hold
    // if a single part were wrong.
    const auto expandedLook = [&] {
        return !shown(a->timeUI->node) && !shown(a->priceUI->node) && !shown(a->hotUI->node->parent()) &&
               !shown(a->energyUI->node->parent()) && !shown(a->waterUI->node->parent()) && !shown(a->property) &&
               shown(a->detailUI->node) && shown(a->yesButton->node) && shown(a->noButton->node);
    };
    EXPECT_TRUE(collapsedLook());
    a->backbutton->onClick.Invoke();
    EXPECT_TRUE(a->Expanded());
    EXPECT_TRUE(expandedLook());
    // The same tap opens and closes: the second one folds the card without a confirm or a cancel.
    a->backbutton->onClick.Invoke();
    EXPECT_TRUE(collapsedLook());
    a->backbutton->onClick.Invoke();
    a->noButton->onClick.Invoke();
    EXPECT_TRUE(collapsedLook());

    // A closed card does not open; a successful confirm folds it up again.
    a->IsOpen = false;
    a->backbutton->onClick.Invoke();
    EXPECT_FALSE(a->Expanded());
    a->IsOpen = true;
    a->backbutton->onClick.Invoke();
    // Goes through the button's click and not the method, so this also shows that the card has
    // connected its own confirm button.
    a->yesButton->onClick.Invoke();
    EXPECT_TRUE(s.sm->IsTimeAtPassing);
    EXPECT_TRUE(collapsedLook());
}

TEST(LocationActionCard, Texts) {
    struct TimeCase {
        TimeSchedule cost;
        std::string text;
    };
    // A part that is zero is left out: two hours show no minutes, 45 minutes show no hours, and no
    // time at all gives an empty text.
    for (const TimeCase& c : std::vector<TimeCase>{
             {{1, 30}, "1时 30分"}, {{2, 0}, "2时"}, {{0, 45}, "45分"}, {{0, 0}, ""}}) {
        ActionScene s;
        LocationAction* a = s.AddCard("Card", 0);
        a->timeCost = c.cost;
        EXPECT_EQ(a->TimeToString(), c.text);
    }

    struct PriceCase {
        float money;
        std::string text;
    };
    // A cost is shown without a sign and an income with a plus. Amounts very near a whole number
    // lose their decimals: 12.05 shows as 12, 12.96 as 13 and 29.99998 as 30. Five hundredths on
    // either side of zero read as free.
    for (const PriceCase& c : std::vector<PriceCase>{{-12.05f, "￥12"},
                                                     {-12.5f, "￥12.5"},
                                                     {40.0f, "+ ￥40"},
                                                     {-0.05f, "免费"},
                                                     {0.05f, "免费"},
                                                     {0.0f, "免费"},
                                                     {12.5f, "+ ￥12.5"},
                                                     {-29.99998f, "￥30"},
                                                     {-12.96f, "￥13"}}) {
        SCOPED_TRACE(c.money);
        ActionScene s;
        LocationAction* a = s.AddCard("Card", 0);
        a->fourStatuses.Money = c.money;
        EXPECT_EQ(a->GetPriceStr(), c.text);
    }
    EXPECT_EQ(LocationAction::GetPriceStr(-3.5f), "￥3.5");
}

TEST(LocationActionCard, MarksForEnergyAndWater) {
    struct Case {
        float value;
        std::string text;
        bool plus;
    };
    // With a unit of 10, 25 is two and a half units and shows three strokes. Four strokes join
    // into one sign, so 45 gives five strokes as "卌+" and -50 gives "亖-". The huge value stops at
    // a short row instead of a hundred million strokes.
    const std::vector<Case> cases = {
        {25.0f, "+++", true},    {40.0f, "卌", true},    {45.0f, "卌+", true},   {0.5f, "+", true},
        {-30.0f, "---", false},  {-50.0f, "亖-", false}, {0.0f, "/", false},     {-0.005f, "/", false},
        {-40.0f, "亖", false},   {1.0e9f, "卌卌卌卌卌卌卌卌卌卌卌卌", true},
    };
    ActionScene s;
    LocationAction* a = s.AddCard("Card", 0);
    a->pluscolor = engine::Color(0, 1, 0, 1);
    a->minuscolor = engine::Color(1, 0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        a->Setvalue(a->energyUI, c.value, 10.0f);
        EXPECT_EQ(a->energyUI->text, c.text);
        // Zero has no colour of its own: "/" is drawn in the minus colour.
        EXPECT_EQ(a->energyUI->color, c.plus ? a->pluscolor : a->minuscolor);
    }
}

TEST(LocationActionCard, TemperatureMarkIsPerHourForLongActions) {
    struct Case {
        TimeSchedule cost;
        float hotness, basic, max;
        std::string text;
    };
    // From an hour up, the change is divided by the hours and the offsets are added as they are:
    // -3 and -1 make four strokes. Below an hour the change counts whole and the offsets are
    // scaled: 2 for half an hour is one stroke. Rounding goes up, so -0.9 becomes nothing while
    // 0.1 becomes one stroke.
    const std::vector<Case> cases = {
        {{2, 0}, -6.0f, 0.0f, 0.0f, "---"},    // -3 an hour
        {{2, 0}, -10.0f, 0.0f, 0.0f, "亖-"},   // -5 an hour
        {{2, 0}, 0.0f, -3.0f, -1.0f, "亖"},    // offsets count per hour as they are
        {{0, 30}, -3.0f, 0.0f, 0.0f, "---"},   // short: the whole change
        {{0, 30}, 0.0f, 2.0f, 0.0f, "+"},      // short: offsets for half an hour
        {{1, 0}, -0.9f, 0.0f, 0.0f, "/"},      // rounded up
        {{1, 0}, 0.1f, 0.0f, 0.0f, "+"},
        {{1, 0}, 9.0f, 0.0f, 0.0f, "卌卌+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ActionScene s;
        LocationAction* a = s.AddCard("Card", 0);
        a->timeCost = c.cost;
        a->fourStatuses.Hotness = c.hotness;
        a->plusBasicHotness = c.basic;
        a->plusMaxHotness = c.max;
        a->SetHotValue(a->hotUI);
        EXPECT_EQ(a->hotUI->text, c.text);
    }
}

TEST(LocationActionManager, ShowsOnlyTheActiveCardsOfThePoint) {
    ActionScene s;
    LocationAction* a = s.AddCard("A", 0);
    LocationAction* b = s.AddCard("B", 2);
    LocationAction* c = s.AddCard("C", 5);
    c->IsActive = false;
    s.Begin();
    // Cards are stored at their own index, so the list reaches to the highest one, 5, and the
    // unused places between hold null. Code that walks the list has to expect those.
    ASSERT_EQ(s.manager->Actions().size(), 6u);
    EXPECT_EQ(s.manager->Actions()[2], b);
    EXPECT_EQ(s.manager->Actions()[1], nullptr);
    EXPECT_EQ(a->statusManager, s.sm);  // taken from the manager

    // Of the three indices, 2 is shown, 5 is held back because its card is inactive, and 9 lies
    // past the end of the list and is ignored.
    s.manager->SetActiveActions({2, 5, 9});
    EXPECT_FALSE(a->node->activeSelf());
    EXPECT_TRUE(b->node->activeSelf());
    EXPECT_FALSE(c->node->activeSelf());
    // The list is laid out at once: one card of 180 high.
    EXPECT_FLOAT_EQ(s.list->rect.Size().y, 180.0f);

    // An empty list hides what was shown before, and the height falls to 0 without waiting for a
    // frame.
    s.manager->SetActiveActions({});
    EXPECT_FALSE(b->node->activeSelf());
    EXPECT_FLOAT_EQ(s.list->rect.Size().y, 0.0f);

    // Turned on by an owned item, a card appears at the next refresh.
    c->SetActionActive();
    // Turning a card on just marks it as allowed; whether its place is on show is known to the
    // manager, so the card waits for the next call there.
    EXPECT_FALSE(c->node->activeSelf());
    s.manager->SetActiveActions({5});
    EXPECT_TRUE(c->node->activeSelf());
}

TEST(LocationActionManager, CardDisabledWhileExpandedStaysExpandedWhenShownAgain) {
    ActionScene s;
    LocationAction* a = s.AddCard("A", 0);
    a->fourStatuses.Energy = 25.0f;
    s.Begin();
    s.manager->SetActiveActions({0});
    a->EnableExpand();
    // Unlike turning on, turning off hides the node at once, but it does not fold the card.
    a->SetActionDisactive();
    EXPECT_FALSE(a->node->activeSelf());
    // Changed while the card is hidden, so the old mark would still be "+++" if showing the card
    // did not write its texts again.
    a->fourStatuses.Energy = -25.0f;
    a->SetActionActive();
    s.manager->SetActiveActions({0});
    EXPECT_TRUE(a->node->activeSelf());
    EXPECT_TRUE(a->Expanded());
    EXPECT_TRUE(a->detailUI->node->activeSelf());
    EXPECT_EQ(a->energyUI->text, "---");  // refreshed on showing
}

TEST(LocationActionCard, ColourDigitsAreTruncatedUpperCaseHex) {
    EXPECT_EQ(LocationAction::ColorDigits(engine::Color(1.0f, 1.0f, 1.0f, 1.0f)), "FFFFFFFF");
    // 0.75 * 255 is 191.25, cut to 191, which is BF.
    EXPECT_EQ(LocationAction::ColorDigits(engine::Color(0.75f, 0.75f, 0.75f, 1.0f)), "BFBFBFFF");
    // 0.999 * 255 is 254.7, which gives FE because the fraction is cut off; rounding would give
    // FF. Values outside 0 to 1 are clamped first, so -1 becomes 00 and 2 becomes FF.
    EXPECT_EQ(LocationAction::ColorDigits(engine::Color(0.0f, 0.999f, -1.0f, 2.0f)), "00FE00FF");
}
