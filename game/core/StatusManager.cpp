/*
 * Turns frame time into whole game minutes and moves the player's heat, water, energy and money
 * along with them. Both branches of Update fill one shared carry of seconds; the whole minutes it
 * yields go to SetNowTime, which stores the time and then runs OnTimeChange for events, weather
 * and body drift. During a pass ChangeStatuses follows, applying a share of what SetStatuses
 * registered, until StopTimePassing reports and clears the pass. Limits, warnings and fainting sit
 * in the body setters, so drift and passes both write through them. Clock, body, purse and
 * settings live behind `state`, which has to be set before Awake.
 */
#include "game/core/StatusManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/core/FaintManager.h"
#include "game/core/GameEnd.h"
#include "game/ui/Language.h"
#include "game/feedback/Feedback.h"
#include "game/state/GameState.h"

namespace game {

namespace {

// Whole minutes from a float that has already been floored or is to be truncated. Values
// beyond 32 bits (a tampered speed, a huge frame) saturate instead of being undefined.
int SaturatingInt(float value) {
    if (!(value == value)) return 0;  // NaN
    // 2147483520 is the largest float below 2^31; the next one up is 2^31 itself, which no longer
    // fits an int.
    if (value >= 2147483520.0f) return 2147483520;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}

// Mathf-style exp: evaluated in double, rounded to float.
float Expf(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }
float Sqrtf(float x) { return std::sqrt(x); }

}  // namespace

void StatusManager::Awake() {
    ClockData().now = StartTime;
    // Stored first, like a loaded game's: a start the content puts near a limit comes
    // without a warning about a change that never happened.
    Body().hotness = StartStatuses.Hotness;
    SetPlayerHotness(StartStatuses.Hotness);
    Body().water = StartStatuses.Water;
    SetPlayerWater(StartStatuses.Water);
    Body().energy = StartStatuses.Energy;
    SetPlayerEnergy(StartStatuses.Energy);
    Wallet().balance = Money::FromYuan(StartStatuses.Money);
    RaiseStatusesSet();
}

void StatusManager::Restore(const ClockTime& cTime, const FourStatuses& statues, float timeMulti,
                            bool isTimeNaturalPass, bool isCheckStatueBeforeAction, float basicHotness) {
    ClockData().now = cTime;
    Body().hotness = statues.Hotness;
    SetPlayerHotness(statues.Hotness);
    Body().energy = statues.Energy;
    SetPlayerEnergy(statues.Energy);
    Body().water = statues.Water;
    SetPlayerWater(statues.Water);
    // To the jiao: in play every amount moves in whole jiao, so the header's one decimal is
    // the very balance the checks compare. A record of an older build, whose money drifted in
    // floats (499.98999), loads as what its header showed (500.0), not a hair less.
    Wallet().balance = Money::FromYuan(statues.Money).ToJiao();
    TimeMulti = timeMulti;
    // The player's switch only: a hold belongs to the scene that takes it, never to a record.
    SettingsData().naturalPass = isTimeNaturalPass;
    SettingsData().checkBeforeAction = isCheckStatueBeforeAction;
    BasicHotness = basicHotness;
    // Raised after the speed and the switches are stored, so a listener that reads them here sees
    // the loaded ones.
    RaiseStatusesSet();
}

void StatusManager::RaiseStatusesSet() {
    if (!StatusesSetEvent.HasSubscribers()) return;
    const BodyState& body = Body();
    StatusesSetEvent.Invoke(StatusesSet{NowTime(), body.hotness, body.energy, body.water, Balance()});
}

void StatusManager::Update(float dt) {
    if (IsTimeAtPassing) {
        ClockData().carry += dt * static_cast<float>(TimePassingMulti);
        ClockPerUpdate = TurnTimeToClock(ClockData().carry);
        if (ClockPerUpdate.TransToMinutes() > 0) {
            // The time moves before the pass's own change, so the events and the body drift of
            // these minutes come first. A step that ChangeStatuses then refuses has still cost its
            // minutes.
            SetNowTime(NowTime() + ClockPerUpdate);
            ChangeStatuses();
            // Subtracted only now because ChangeStatuses needs the pending span with this step
            // still in it, both for its ratio and for the total minutes of the pass.
            PassingClock = PassingClock - ClockPerUpdate;
        }
        // The last frame may carry the clock past the requested length; the pass ends here.
        if (PassingClock.TransToMinutes() <= 0) StopTimePassing();
    } else if (IsTimeNaturalPass()) {
        ClockData().carry += dt;
        const ClockTime step = TurnTimeToClock(ClockData().carry);
        // Most natural frames hold less than a minute: nothing more to do then.
        if (step.TransToMinutes() > 0) SetNowTime(NowTime() + step);
    }
}

// ---------------------------------------------------------------- clock

bool StatusManager::IsTimeSwitchOn() const { return SettingsData().naturalPass; }

void StatusManager::ToggleSetTimePass(bool ison) { SettingsData().naturalPass = ison; }

void StatusManager::HoldClock(ClockHold hold) { ClockData().Take(hold); }

void StatusManager::ReleaseClock(ClockHold hold) { ClockData().Release(hold); }

void StatusManager::Set_cTime(const ClockTime& ct) {
    ClockData().now = ct;
    RaiseStatusesSet();
}

void StatusManager::SetNowTime(const ClockTime& value) {
    // Equal or earlier times are dropped without an event, so a zero step never reaches the drift.
    if (value.TransToMinutes() <= NowTime().TransToMinutes()) return;
    // Runs while the clock still holds the old time. The day comparison limits it to one call per
    // change of day, but each later day reached from 30 on calls it again.
    if (value.Days() >= 30 && value.Days() != NowTime().Days() && gameEnd) gameEnd->StartGameEnd(1);
    // Taken before the store: NowTime() refers to the live clock, so afterwards the difference
    // would be zero.
    const ClockTime differ = value - NowTime();
    ClockData().now = value;
    OnTimeChange(differ);
}

void StatusManager::OnTimeChange(const ClockTime& differClock) {
    // Listeners run with the clock already at the new time but the body not yet drifted.
    TimeChangeEvent.Invoke(differClock);
    CheckNowTimeEvent.Invoke(NowTime());
    const float hours = differClock.TransToFloatHours();
    // The order carries the result: the weather sets the target, the body moves toward it, water
    // loss reads the moved hotness, and energy reads both that hotness and the reduced water.
    WeatherHotness = GetHotByTime(NowTime());
    SetPlayerHotness(SmoothHotness(Body().hotness, WeatherHotness, Body().hotVelocity,
                                   hotChangeHours * hotChangeTimeMulti, hours));
    CalcWater(differClock);
    CalcEnergy(differClock);
}

// The carry is in real seconds, so the unused part of a minute is divided back by TimeMulti. At 15
// minutes per second and a pass factor of 5, a 0.1 s frame adds 0.5 s, which makes 7.5 minutes: 7
// are returned and about 0.033 s stays for the next frame.
ClockTime StatusManager::TurnTimeToClock(float& time) const {
    const float a = time * TimeMulti;
    const int whole = SaturatingInt(std::floor(a));
    time = std::fmod(a, 1.0f) / TimeMulti;
    // A zero or broken speed must not leave NaN behind to poison every later frame.
    if (!std::isfinite(time)) time = 0.0f;
    return ClockTime::FromMinutes(whole);
}

// At TimeMulti 15 and TimePassingMulti 5 a pass covers 75 minutes per second, so one game hour
// takes 0.8 s.
float StatusManager::TurnClockToRealTime(const ClockTime& ct) const {
    return ct.TransToFloatMinutes() / (TimeMulti * static_cast<float>(TimePassingMulti));
}

float StatusManager::TurnClockToRealTime(const TimeSchedule& ct) const {
    return static_cast<float>(ct.hours * 60 + ct.minutes) / (TimeMulti * static_cast<float>(TimePassingMulti));
}

// Drops the fraction of a minute, where TurnTimeToClock keeps it for the next call.
ClockTime StatusManager::RealTimeToClock(float time, float timeMulti) {
    return ClockTime::FromMinutes(SaturatingInt(std::floor(time * timeMulti)));
}

float StatusManager::ClockToRealTime(const ClockTime& cTime, float TimeMulti) {
    return cTime.TransToFloatMinutes() / TimeMulti;
}

// ---------------------------------------------------------------- passes

void StatusManager::AddTime(int minutes) { AddTime(minutes, true); }

// Adds to whatever is still pending, so a call during a pass lengthens it. The check flag given
// here then governs all the remaining steps, until StopTimePassing sets it back to true.
void StatusManager::AddTime(int minutes, bool CheckStatus) {
    IsTimeAtPassing = true;
    IsCheckStatusDuringTimePass = CheckStatus;
    PassingClock.SetMinutes(PassingClock.Minutes() + minutes);
}

void StatusManager::AddTime(const ClockTime& ct) {
    IsTimeAtPassing = true;
    PassingClock = PassingClock + ct;
}

void StatusManager::AddTime(const TimeSchedule& ts) { AddTime(ts, true); }

void StatusManager::AddTime(const TimeSchedule& ts, bool CheckStatus) {
    AddTime(ts.hours * 60 + ts.minutes, CheckStatus);
}

void StatusManager::SetStatuses(const FourStatuses& statues) { SetStatuses(statues, false); }

void StatusManager::SetStatuses(const FourStatuses& statues, bool IsInstantAddMoney) {
    // The change's money to the fen, income positive (FourStatuses::Income).
    const Money amount = statues.Income();
    if (IsInstantAddMoney) {
        // Paid at once, this money stays out of PassMoney, so the callback's figure does not
        // include it.
        if (!amount.IsZero()) ChangeMoney(amount, PassCause, PassCard);
    } else {
        PassMoney += amount;
    }
    const FourStatuses registered = statues.WithoutMoney();
    // Two running sums: this one shrinks as steps are applied while WholeStatusesToBe keeps the
    // full figure, and their difference at the end is what was really applied.
    StatusesToChange = StatusesToChange + registered;
    WholeStatusesToBe = WholeStatusesToBe + registered;
}

void StatusManager::SetStatuses(const FourStatuses& statues, bool IsInstantAddMoney, FourStatusesDelegate callback) {
    StatusesChangedCallback = std::move(callback);
    SetStatuses(statues, IsInstantAddMoney);
}

void StatusManager::SetStatuses(const FourStatuses& statues, bool IsInstantAddMoney, FourStatusesDelegate callback,
                              const std::string& card) {
    // Cause and card have to be in place before the inner call, since an instant payment reads
    // them right there.
    PassCause = MoneyCause::kCard;
    PassCard = card;
    SetStatuses(statues, IsInstantAddMoney, std::move(callback));
}

bool StatusManager::ChangeStatuses() {
    const int pending = PassingClock.TransToMinutes();
    // A span already used up (only a negative AddTime can do that) settles everything
    // still pending rather than dividing by zero or reversing the change.
    const float ratio =
        pending <= 0 ? 1.0f : std::min(ClockPerUpdate.TransToFloatMinutes() / PassingClock.TransToFloatMinutes(), 1.0f);
    // The ratio is taken from what is left, not from the whole, which spreads the change evenly.
    // With 60 minutes pending a 7-minute step takes 7/60; the next takes 7/53 of the remaining
    // 53/60, again 7/60 of the whole. A step longer than the rest is capped at 1 and takes
    // everything.
    const FourStatuses part = StatusesToChange * ratio;
    if (IsCheckStatusDuringTimePass) {
        std::string text;
        // The busy test is left out because the pass itself makes the manager busy. With the
        // player's check switched off StatusCheck returns true, so nothing aborts here even when
        // the pass asks for checks.
        if (!StatusCheck(part, text, false)) {
            Feedback::Refuse(IconType::health, text + "已中止活动，请注意休息。", Feedback::kDefaultStay);
            StopTimePassing();
            return false;
        }
    }
    // Comes after the check, so a refused part stays pending and is not reported as applied.
    StatusesToChange = StatusesToChange - part;
    if (part.Hotness != 0.0f) SetPlayerHotness(Body().hotness + part.Hotness);
    if (part.Water != 0.0f) SetPlayerWater(Body().water + part.Water);
    if (part.Energy != 0.0f) SetPlayerEnergy(Body().energy + part.Energy);
    // The money owed after this step is the figure's share of the minutes done so far, so
    // the shares add up to the figure exactly and the last step takes the remainder.
    const int step = std::max(ClockPerUpdate.TransToMinutes(), 0);
    const int total = PassMinutesDone + pending;
    // Capped at the total because the last step may overshoot: with 56 of 60 minutes done, a
    // 7-minute step ends at 60, not 63.
    PassMinutesDone = pending <= 0 ? total : std::min(PassMinutesDone + step, total);
    const Money due = pending <= 0 ? PassMoney : PassMoney.Share(PassMinutesDone, total);
    const Money share = due - PassMoneyApplied;
    if (!share.IsZero()) {
        // Recorded before the setter raises MoneyChangeEvent, so a listener that looks at the pass
        // finds this share already counted.
        PassMoneyApplied = due;
        // Goes through the setter, not ChangeMoney, so a cost spread over a pass is never refused
        // and can take the balance below zero.
        SetPlayerMoney(Balance() + share, PassCause, PassCard);
    }
    return true;
}

void StatusManager::StopTimePassing() {
    PassingClock.Clear();
    // Cleared before the callback, which therefore finds IsNotBusy true.
    IsTimeAtPassing = false;
    IsCheckStatusDuringTimePass = true;
    if (StatusesChangedCallback) {
        // A copy: the callback may start the next activity and replace the field.
        const FourStatusesDelegate callback = StatusesChangedCallback;
        // With -20 energy registered and -5 still pending, the callback receives -15. The money
        // was left out of both sums and is filled in from PassMoneyApplied.
        FourStatuses applied = WholeStatusesToBe - StatusesToChange;
        applied.Money = static_cast<float>(PassMoneyApplied.ToYuan());
        callback(applied);
    }
    // Keeps the report to one per registration: after an aborted step Update goes on to its own
    // end test and can call this method again.
    StatusesChangedCallback = nullptr;
    StatusesToChange = FourStatuses();
    WholeStatusesToBe = FourStatuses();
    PassMoney = Money();
    PassMoneyApplied = Money();
    PassMinutesDone = 0;
    PassCause = MoneyCause::kOther;
    PassCard.clear();
}

// ---------------------------------------------------------------- money

void StatusManager::SetPlayerMoney(Money value, MoneyCause cause, const std::string& card) {
    const Money low = Money::FromFen(100 * 100);
    const Money old = Balance();
    // Only the crossing warns: from 120 to 90 yuan does, from 90 to 80 does not, and the balance
    // has to be back at 100 or more before another warning can come.
    if (value < low && old >= low) {
        Feedback::Refuse(IconType::money, "余额已不足" + low.YuanText() + "，请注意收支平衡！", Feedback::kDefaultStay);
    }
    // Stored before the event, so a listener that asks for Balance() gets the same figure the
    // event carries.
    Wallet().balance = value;
    const Money change = value - old;
    if (!change.IsZero() && MoneyChangeEvent.HasSubscribers()) {
        MoneyChangeEvent.Invoke(MoneyChange{change, cause, card, value});
    }
}

void StatusManager::StoreMoney(Money value) {
    Wallet().balance = value;
    RaiseStatusesSet();
}

bool StatusManager::ChangeMoney(Money amount, MoneyCause cause, const std::string& card) {
    const Money next = Balance() + amount;
    // Only a cost can be refused. Income is accepted even when the balance stays negative: -20
    // plus 5 gives -15.
    if (amount < Money() && next < Money()) return false;
    SetPlayerMoney(next, cause, card);
    return true;
}

// ---------------------------------------------------------------- body

void StatusManager::RaiseBodyChange(BodyValue value, float from, float to) {
    // A restore stores first and then sets the same figure: no change to tell.
    if (from != to && BodyChangeEvent.HasSubscribers()) BodyChangeEvent.Invoke(BodyChange{value, from, to});
}

void StatusManager::SetPlayerHotness(float value) {
    BodyState& body = Body();
    const float old = body.hotness;
    // Heat and cold share one ready flag, which returns only strictly between 15 and 33. After a
    // warning at 34.2, falling to 33.5 and climbing past 34 again stays silent; so does a jump
    // straight from 35 to 13. Unlike energy and water, hotness is not clamped.
    if (value > 34.0f && old <= 34.0f && body.hotAlarmReady) {
        Feedback::Refuse(IconType::health, "检测到您体温过高，请注意避暑！", Feedback::kDefaultStay);
        body.hotAlarmReady = false;
    } else if (value < 14.0f && old >= 14.0f && body.hotAlarmReady) {
        Feedback::Refuse(IconType::health, "检测到您体温过低，请注意保温！", Feedback::kDefaultStay);
        body.hotAlarmReady = false;
    }
    if (value > 15.0f && value < 33.0f) body.hotAlarmReady = true;
    body.hotness = value;
    RaiseBodyChange(BodyValue::hotness, old, value);
}

void StatusManager::SetPlayerEnergy(float value) {
    BodyState& body = Body();
    const float old = body.energy;
    if (value < 30.0f && old >= 30.0f && body.energyAlarmReady) {
        Feedback::Refuse(IconType::health, "检测到您心率过高，建议暂停高强度劳动！", Feedback::kDefaultStay);
        body.energyAlarmReady = false;
    }
    // The gap between 30 and 31 keeps a figure that hovers around 30 from repeating the warning.
    if (value > 31.0f) body.energyAlarmReady = true;
    body.energy = std::clamp(value, 0.0f, 100.0f);
    RaiseBodyChange(BodyValue::energy, old, body.energy);
    // Tests the raw value, since the stored one is clamped and can't be below zero. Landing
    // exactly on 0 doesn't start a faint; each further loss from there does, even though the
    // stored figure no longer changes and no event is raised.
    if (value < 0.0f && faintManager) faintManager->StartFaint();
}

void StatusManager::SetPlayerWater(float value) {
    BodyState& body = Body();
    const float old = body.water;
    if (value < 30.0f && old >= 30.0f && body.waterAlarmReady) {
        Feedback::Refuse(IconType::health, "检测到您电解质失衡，请注意补水！", Feedback::kDefaultStay);
        body.waterAlarmReady = false;
    }
    if (value > 31.0f) body.waterAlarmReady = true;
    body.water = std::clamp(value, 0.0f, 100.0f);
    RaiseBodyChange(BodyValue::water, old, body.water);
    // As with energy, the unclamped value decides, after the clamped one has been stored and told.
    if (value < 0.0f && faintManager) faintManager->StartFaint();
}

float StatusManager::Gauss(float x, float highest, float average, float standard) {
    // The effective spread is 2 * standard * standard, not standard: 1.4 gives 3.92 hours, and at
    // that distance from the average the result is about 0.61 of highest.
    const float d = (x - average) / (2.0f * standard * standard);
    return highest * Expf(-0.5f * (d * d));
}

float StatusManager::GetHotByTime(const ClockTime& ct, float highestValue, float highestTime, float basicValue) {
    // Shifts the day so that highestTime lands on x = 12, the centre of the bell. With a peak at
    // 14:00, 14:00 gives 12, 02:00 gives 0 and 01:00 gives -1, folded to 23. The seam thus lies
    // twelve hours from the peak, where the bump is almost flat. With base 18 and bump 12 the
    // result is 30 at 14:00 and about 25.1 at 18:00.
    float x = std::fmod(12.0f - highestTime + ct.OneDayToFloatHours(), 24.0f);
    if (x < 0.0f) x += 24.0f;
    return basicValue + Gauss(x, highestValue, 12.0f, 1.4f);
}

float StatusManager::GetHotByTime(const ClockTime& ct) {
    float plusBasic = 0.0f;
    float plusMax = 0.0f;
    // Both sums start at zero on each call and the listeners add to them by reference, so the
    // result follows the contributions of the moment and nothing is cached.
    TemperatureBasicMaxEvent.Invoke(plusBasic, plusMax);
    return GetHotByTime(ct, 12.0f + plusMax, 14.0f, BasicHotness + plusBasic);
}

float StatusManager::GetHotByDefinedPlus(const ClockTime& ct, float plusBasic, float plusMax) const {
    // Uses the caller's contributions in place of the event, so it can answer for conditions other
    // than the present ones.
    return GetHotByTime(ct, 12.0f + plusMax, 14.0f, BasicHotness + plusBasic);
}

float StatusManager::GetNowHot() { return GetHotByTime(NowTime()); }

// Maps 12 degrees to 0 and 36 to 1 without clamping: 18 gives 0.25, and 40 gives about 1.17.
float StatusManager::GetHotZeroToOne() const { return (Body().hotness - 12.0f) / 24.0f; }

float StatusManager::GetWeatherHotZeroToOne() const { return (WeatherHotness - 12.0f) / 24.0f; }

std::string StatusManager::GetWeatherString() {
    float plusBasic = 0.0f;
    float plusMax = 0.0f;
    TemperatureBasicMaxEvent.Invoke(plusBasic, plusMax);
    const float base = BasicHotness + plusBasic;
    const float bump = 12.0f + plusMax;
    // Contributions can turn the midday bump into a dip, and then the base is the high. With base
    // 18 and a bump of -3 the text shows 18 and 15. SaturatingInt cuts toward zero, so 17.9 shows
    // as 17.
    const float high = bump >= 0.0f ? base + bump : base;
    const float low = bump >= 0.0f ? base : base + bump;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "最高温：%d°，最低温：%d°。", SaturatingInt(high), SaturatingInt(low));
    return buffer;
}

float StatusManager::SmoothHotness(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), which keeps a long step from blowing up the spring. From 18 toward 30
    // at rest, with smoothTime 2 and dt 1, omega and x are 1 and k is about 0.368; the result is
    // about 21.2 and the velocity about 4.4.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // True when the step has passed the target from either side, or when there was no distance to
    // cover. Stopping there with zero velocity prevents a swing beyond the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

void StatusManager::CalcWater(const ClockTime& differClock) {
    const float dt = differClock.TransToFloatHours();
    const float h = Body().hotness;
    float rate = 0.0f;  // between 26 and 27 degrees the body keeps its water
    // Rates are points per game hour: at 30 degrees 2 * sqrt(4) = 4. The cold branch starts at
    // 17.75, where 1 / sqrt(0.25) = 2 meets the flat rate and the root stays clear of zero; at 14
    // degrees the loss is down to 0.5.
    if (h > 27.0f) {
        rate = 2.0f * Sqrtf(h - 26.0f);
    } else if (h > 17.75f && h <= 26.0f) {
        rate = 2.0f;
    } else if (h <= 17.75f) {
        rate = 1.0f / Sqrtf(18.0f - h);
    }
    SetPlayerWater(Body().water - dt * rate);
}

void StatusManager::CalcEnergy(const ClockTime& differClock) {
    const float dt = differClock.TransToFloatHours();
    const float h = Body().hotness;
    // Per game hour, 33 degrees costs 6, 25 to 30 costs 1, between 20 and 25 gives back 2, 16 to
    // 20 changes nothing, and 12 costs 4.
    if (h > 30.0f) {
        SetPlayerEnergy(Body().energy + dt * (-3.0f * Sqrtf(h - 29.0f)));
    } else if (h >= 25.0f) {
        SetPlayerEnergy(Body().energy - dt);
    } else if (h > 20.0f) {
        SetPlayerEnergy(Body().energy + 2.0f * dt);
    } else if (h < 16.0f) {
        SetPlayerEnergy(Body().energy - dt * 2.0f * Sqrtf(16.0f - h));
    }
    const float w = Body().water;
    // Thirst is charged on top of the heat effect and starts from the energy just stored. At 24
    // degrees with water at 26 the body gains 2 and loses 4 an hour, a net loss of 2.
    if (w < 30.0f) SetPlayerEnergy(Body().energy - dt * 2.0f * Sqrtf(30.0f - w));
}

// ---------------------------------------------------------------- checks

bool StatusManager::IsNotBusy(std::string& reason) const {
    if (IsTimeAtPassing) {
        reason += "当前忙，请等待其他活动完成...";
        return false;
    }
    return true;
}

bool StatusManager::StatusCheck(const FourStatuses& fs, std::string& reason, bool IsCheckBusy) const {
    if (IsCheckBusy && !IsNotBusy(reason)) return false;
    if (!SettingsData().checkBeforeAction) return true;
    // Added even when the check passes, and the cold remark also comes with a true result, so
    // callers have to go by the return value, not by whether the text is empty.
    reason += "当前";
    bool result = true;
    // The sign of the change only picks which limit applies and its size plays no part; what is
    // compared is the body as it stands now.
    if (fs.Hotness > 0.0f && Body().hotness > 36.0f) {
        reason += Language::Choose("I'm melting.", "温度过高！");
        result = false;
    } else if (fs.Hotness < 0.0f && Body().hotness < 12.0f) {
        // Too cold is worth saying but never stops anything.
        reason += Language::Choose("It's freezing in here.", "温度过低！");
    }
    if (fs.Water > 0.0f && Body().water >= 95.0f) {
        // The joining word follows an earlier refusal only; after the cold remark alone the next
        // reason is appended without it.
        if (!result) reason += ConnectWords();
        reason += Language::Choose("I'm stuffed.", "饮水过多。");
        result = false;
    } else if (fs.Water < 0.0f && Body().water < 10.0f) {
        if (!result) reason += ConnectWords();
        reason += Language::Choose("I'm parched!", "极度缺水！");
        result = false;
    }
    if (fs.Energy < 0.0f && Body().energy < 10.0f) {
        if (!result) reason += ConnectWords();
        reason += Language::Choose("I'm completely worn out!", "过于疲劳！");
        result = false;
    }
    return result;
}

bool StatusManager::StatusCheck(const FourStatuses& fs, std::string& reason) const {
    // No busy test here, unlike the overload that takes only the text; a caller that must not
    // overlap a pass has to ask IsNotBusy itself.
    return StatusCheck(fs, reason, false);
}

bool StatusManager::StatusCheck(std::string& reason) const { return StatusCheck(FourStatuses(), reason, true); }

bool StatusManager::FoodStatusCheck(const FourStatuses& fs, std::string& reason) const {
    if (!SettingsData().checkBeforeAction) return true;
    reason += "检测到您";
    bool result = true;
    // Unlike StatusCheck, this compares the body as it would be after the change: 30 degrees plus
    // 7 is refused though 30 alone is fine.
    if (fs.Hotness > 0.0f && Body().hotness + fs.Hotness > 36.0f) {
        reason += Language::Choose("I'm melting.", "体温过高！");
        result = false;
    } else if (fs.Hotness < 0.0f && Body().hotness + fs.Hotness < 12.0f) {
        reason += Language::Choose("It's freezing in here.", "体温过低！");
    }
    // Overfilling is refused only from above 50: 60 plus 50 is turned down, while 40 plus 70 is
    // allowed and the water setter cuts the surplus at 100.
    if (fs.Water > 0.0f && Body().water > 50.0f && Body().water + fs.Water > 100.0f) {
        if (!result) reason += ConnectWords();
        reason += Language::Choose("I'm stuffed.", "饮水过多。");
        result = false;
    } else if (fs.Water < 0.0f && Body().water + fs.Water < 20.0f) {
        if (!result) reason += ConnectWords();
        reason += Language::Choose("I'm parched!", "正在脱水。");
        result = false;
    }
    if (fs.Energy < 0.0f && Body().energy + fs.Energy < 20.0f) {
        if (!result) reason += ConnectWords();
        reason += Language::Choose("I'm completely worn out!", "比较疲劳。");
        result = false;
    }
    return result;
}

std::string StatusManager::ConnectWords() { return Language::Choose(" And ", "且"); }

}  // namespace game
