/*
 * Runs the sleep rhythm from one stored bedtime: a sleep start pushes it forward, and the two
 * times that hang on it are recomputed. Clock steps are compared with the step before, and
 * crossing the bedtime puts the player to sleep and starts the blackout sequence. Voluntary sleep
 * arrives through the sleep actions' events instead and ends in the autosave callback. Tune and
 * Dim belong before Awake, which derives the times from the bedtime and hides the overlay.
 */
#include "game/world/PlayerBioClock.h"

#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/world/ActionsContent.h"
#include "game/world/LocationAction.h"
#include "game/feedback/Feedback.h"

namespace game {

void PlayerBioClock::Tune(const ActionsContent& content) {
    NextForceSleepTime() = content.firstBedtime;
    SleepCost = content.SleepCost;
    FourStatuses = content.forcedSleep;
    TimeColor = content.timeColor;
}

void PlayerBioClock::Dim(engine::CanvasGroup* blackOut) {
    cg = blackOut;
    canvasObj = blackOut ? blackOut->node : nullptr;
}

void PlayerBioClock::Awake() {
    for (LocationAction* action : Actions) {
        if (!action) continue;
        action->OnActionStartEvent.Add(this, &PlayerBioClock::OnSleepStart);
        action->OnActionDoneEvent.Add(this, &PlayerBioClock::OnNaturalSleepDone);
        action->sleepCheck = [this] { return SleepCheck(); };
    }
    for (LocationAction* action : UnSleepActions) {
        if (action) action->forceSleepCheck = [this](TimeSchedule ts) { return ActionForceSleepCheck(ts); };
    }
    if (cg) {
        cg->alpha = 0.0f;
        cg->blocksRaycasts = false;
    }
    if (canvasObj) canvasObj->SetActive(false);
    if (statusManager) statusManager->CheckNowTimeEvent.Add(this, &PlayerBioClock::ForceSleepCheck);
    Derive();
}

void PlayerBioClock::OnDestroy() {
    for (LocationAction* action : Actions) {
        if (!action) continue;
        action->OnActionStartEvent.Remove(this, &PlayerBioClock::OnSleepStart);
        action->OnActionDoneEvent.Remove(this, &PlayerBioClock::OnNaturalSleepDone);
    }
    if (statusManager) statusManager->CheckNowTimeEvent.Remove(this, &PlayerBioClock::ForceSleepCheck);
}

// Must follow every change of the bedtime, or the checks go on using the old times. A sleep begun
// at 22:00 puts the bedtime at 1:00 two dates on, so sleep is allowed after 18:00 the next day and
// the warning comes at 22:00 that day.
void PlayerBioClock::Derive() {
    OkToSleepTime = NextForceSleepTime() - ClockTime(0, kOkToSleepBefore, 0);
    WarnSleepTime = NextForceSleepTime() - ClockTime(0, kWarnBefore, 0);
}

void PlayerBioClock::OnSleepStart() {
    Feedback::Play("Sleep");
    if (statusManager) {
        ClockTime next = statusManager->NowTime();
        next.SetHours(next.Hours() + kForceSleepHours);
        NextForceSleepTime() = next;
    }
    Derive();
}

void PlayerBioClock::OnNaturalSleepDone(game::FourStatuses /*fs*/) {
    if (AutoSave) AutoSave();
}

// Without a status manager there is no time to compare, and the answer is a refusal;
// ActionForceSleepCheck answers yes in the same case.
bool PlayerBioClock::SleepCheck() {
    if (statusManager && statusManager->NowTime() > OkToSleepTime) return true;
    Feedback::Refuse(IconType::health, "时间太早，您现在还无法入眠。<br>等到<color=#" + LocationAction::ColorDigits(TimeColor) + ">" +
             OkToSleepTime.OneDayTransToString() + "</color>再试试。",
         2.0f);
    return false;
}

// Compares the action's end with the bedtime in minutes. At 22:00 with a bedtime of 1:00, two
// hours pass, but three hours end exactly on the bedtime and are refused.
bool PlayerBioClock::ActionForceSleepCheck(TimeSchedule ts) {
    if (!statusManager) return true;
    if (statusManager->NowTime().TransToMinutes() + ts.TransToMinutes() < NextForceSleepTime().TransToMinutes()) {
        return true;
    }
    Feedback::Refuse(IconType::health, "时间太晚了。记得要在<color=#" + LocationAction::ColorDigits(TimeColor) + ">" +
             NextForceSleepTime().OneDayTransToString() + "</color>前睡觉哦。",
         2.0f);
    return false;
}

// Fires on the step that crosses the bedtime, not on each step after it: with a bedtime of 1:00,
// the step from 0:59 to 1:00 sleeps and the one from 1:00 to 1:01 does not. Testing a crossing
// rather than equality also catches steps that jump over the exact minute.
void PlayerBioClock::ForceSleepCheck(ClockTime nowTime) {
    if (nowTime >= NextForceSleepTime() && previousCheckTime < NextForceSleepTime() && statusManager) {
        // The running pass is stopped first, so that the sleep's own pass is the one that follows.
        statusManager->StopTimePassing();
        statusManager->AddTime(SleepCost, false);
        statusManager->SetStatuses(FourStatuses);
        OnSleepStart();
        StartSequence(ForceFadeBlack());
    }
    // Runs second, against the schedule a forced sleep has just renewed: a step that
    // crosses both times sleeps without a warning.
    if (nowTime >= WarnSleepTime && previousCheckTime < WarnSleepTime) {
        Feedback::Post(IconType::health, "<color=#B01C08>检测到您极度困倦，请立即寻找合适的地方入睡！！</color>", -1.0f);
    }
    previousCheckTime = nowTime;
}

void PlayerBioClock::ShowSleepClock() {
    if (!sleepClockText || !statusManager) return;
    const ClockTime now = statusManager->NowTime();
    const int minute = now.OneDayToMinutes();
    // The text only changes when the clock shows another minute.
    if (minute == shownClockMinute_) return;
    shownClockMinute_ = minute;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", now.Hours() % 24, now.Minutes() % 60);
    sleepClockText->text = text;
}

engine::Sequence PlayerBioClock::ForceFadeBlack() {
    isBlackedOut = true;
    const float w = statusManager ? statusManager->TurnClockToRealTime(SleepCost) : 0.0f;
    if (canvasObj) canvasObj->SetActive(true);
    if (cg) {
        cg->alpha = 0.0f;
        cg->blocksRaycasts = true;
    }
    // No minute of the day is -1, so the next call writes the label even if the minute equals the
    // last one shown.
    shownClockMinute_ = -1;
    ShowSleepClock();
    float t = 0.0f;
    while (t < 1.0f) {
        if (cg) cg->alpha = t;
        t += co_await engine::NextFrame();
        ShowSleepClock();
    }
    // The loop ends without having drawn the full value, so it is set here.
    if (cg) cg->alpha = 1.0f;
    // The pass is w seconds long: one second in, one out, black in between.
    t = 0.0f;
    // With w at 5 the screen stays black for 3 seconds. With w below 2 this loop is skipped, and
    // the two fades still take a second each.
    while (w - 2.0f > t) {
        t += co_await engine::NextFrame();
        ShowSleepClock();
    }
    t = 0.0f;
    while (t < 1.0f) {
        if (cg) cg->alpha = 1.0f - t;
        t += co_await engine::NextFrame();
        ShowSleepClock();
    }
    if (cg) {
        cg->alpha = 0.0f;
        cg->blocksRaycasts = false;
    }
    if (canvasObj) canvasObj->SetActive(false);
    isBlackedOut = false;
}

}  // namespace game
