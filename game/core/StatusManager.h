// game/core/StatusManager.h — the game clock and the player's four statuses.
//
// Once per frame the clock advances: slowly on its own (natural passing, TimeMulti game
// minutes per real second) or fast while an activity runs (a pass, TimeMulti ×
// TimePassingMulti). A pass spreads the change its caller registered with SetStatuses over
// the minutes it covers and reports what was really applied when it stops. Every whole
// game minute that accumulates sets NowTime, which tells the rest of the game through
// TimeChangeEvent and CheckNowTimeEvent and lets the body drift toward the day's heat.
//
// Starting an activity: check IsNotBusy and the status check, then in the same frame
// AddTime(duration) and SetStatuses(change, payNow, callback); the pass begins next frame.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/state/ClockTime.h"
#include "game/state/FourStatuses.h"
#include "game/state/TimeSchedule.h"
#include "game/state/ClockState.h"
#include "game/state/Settings.h"
#include "game/state/MoneyCause.h"
#include "game/state/GameState.h"
#include "game/state/StatusesSet.h"

namespace game {

class FaintManager;
class GameEnd;

// Receives the elapsed span (TimeChangeEvent) or the new current time (CheckNowTimeEvent).
using TimeChangeHandler = std::function<void(ClockTime time)>;
// Each subscriber adds its own contribution to the base and the midday peak of the curve.
using TemperatureHandler = std::function<void(float& PlusBasic, float& PlusMax)>;
// The part of a registered change that a pass actually applied.
using FourStatusesDelegate = std::function<void(FourStatuses fs)>;

class StatusManager final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    float TimeMulti = 15.0f;
    int TimePassingMulti = 5;
    // The game's state: the clock (its time, the carry of real seconds, its holds), the
    // body, the player's settings and the purse live there. Required: the scene builder (or
    // a test's fixture) sets it before the scene starts, and every figure is read there.
    GameState* state = nullptr;
    FaintManager* faintManager = nullptr;
    GameEnd* gameEnd = nullptr;
    // Where a new game starts: the clock and the four statuses. The scene builder sets
    // them from content/game.json; these defaults are the game's own.
    ClockTime StartTime{0, 5, 0};
    FourStatuses StartStatuses{200.0f, 18.0f, 100.0f, 100.0f};

    float WeatherHotness = 0.0f;
    float BasicHotness = 18.0f;
    // The body temperature follows the environment as a critically damped spring; its
    // speed is the body's (BodyState::hotVelocity).
    float hotChangeHours = 2.0f;
    float hotChangeTimeMulti = 1.0f;

    bool IsTimeAtPassing = false;
    bool IsCheckStatusDuringTimePass = true;
    ClockTime PassingClock;
    ClockTime ClockPerUpdate;
    FourStatuses StatusesToChange;
    FourStatuses WholeStatusesToBe;
    FourStatusesDelegate StatusesChangedCallback;
    // The money part of the pass, apart from the float statuses: the figure registered (income
    // positive), what of it is paid so far, the minutes of the pass applied so far, and what
    // the pass's money is put down to.
    Money PassMoney;
    Money PassMoneyApplied;
    int PassMinutesDone = 0;
    MoneyCause PassCause = MoneyCause::kOther;
    std::string PassCard;

    engine::Event<ClockTime> TimeChangeEvent;
    engine::Event<ClockTime> CheckNowTimeEvent;
    engine::Event<float&, float&> TemperatureBasicMaxEvent;
    // Raised after every change of the player's money, with the whole fact (amount, cause,
    // new balance); the sum of the amounts is always the balance's change, to the fen.
    engine::Event<const MoneyChange&> MoneyChangeEvent;
    // Raised after every change of hotness, energy or water through the accessors, with
    // the value, the old and the stored new figure.
    engine::Event<const BodyChange&> BodyChangeEvent;
    // Raised when the clock, the body and the money are set outright rather than changed:
    // a new game's start, a loaded game's, a direct store of the time or the balance. It
    // carries all of them as they now stand, so a view that shows them needs nothing else.
    engine::Event<const StatusesSet&> StatusesSetEvent;

    // A new game: the clock at StartTime, then hotness, water, energy and money from
    // StartStatuses, each stored and then set through its accessor with the same value, so
    // its limits and warnings' readiness apply while no alarm fires and no change is told.
    // Raises no clock event; raises StatusesSetEvent once.
    void Awake() override;
    void Update(float dt) override;

    // What a loaded game hands over when the scene starts, stored as Awake stores a new
    // game's start (no alarm, no change told), then StatusesSetEvent once. TimePassingMulti
    // stays as the scene has it.
    void Restore(const ClockTime& cTime, const FourStatuses& statues, float timeMulti,
                 bool isTimeNaturalPass, bool isCheckStatueBeforeAction, float basicHotness);

    // ---- clock ----
    const ClockTime& NowTime() const { return Clock().now; }
    // Only forward moves count; raises the clock events and runs the body drift.
    void SetNowTime(const ClockTime& value);
    // Stores the time without a clock event or the body drift; only StatusesSetEvent tells it.
    void Set_cTime(const ClockTime& ct);
    // The clock runs by itself now: the player's switch is on and nothing holds it.
    bool IsTimeNaturalPass() const { return IsTimeSwitchOn() && !Clock().AnyHeld(); }
    // The player's time switch, as set and saved.
    bool IsTimeSwitchOn() const;
    void ToggleSetTimePass(bool ison);
    // A part of the game stops the clock for a while and lets it go again; per reason, so
    // a second take or release is nothing (game/state/ClockState.h). A pass under way
    // keeps going while held.
    void HoldClock(ClockHold hold);
    void ReleaseClock(ClockHold hold);
    const ClockState& Clock() const { return state->clock; }
    // Turns accumulated real seconds into whole game minutes, leaving the fraction in time.
    ClockTime TurnTimeToClock(float& time) const;
    // Real seconds a pass of that length takes.
    float TurnClockToRealTime(const ClockTime& ct) const;
    float TurnClockToRealTime(const TimeSchedule& ct) const;
    static ClockTime RealTimeToClock(float time, float timeMulti);
    static float ClockToRealTime(const ClockTime& cTime, float TimeMulti);

    // ---- passes ----
    void AddTime(int minutes);
    void AddTime(int minutes, bool CheckStatus);
    void AddTime(const ClockTime& ct);  // leaves the check flag as it is
    void AddTime(const TimeSchedule& ts);
    void AddTime(const TimeSchedule& ts, bool CheckStatus);
    void SetStatuses(const FourStatuses& statues);
    // With IsInstantAddMoney the money part is paid now (if affordable, else skipped) and
    // never reaches the pass. Otherwise the pass spreads it over its minutes in whole fen,
    // the last share taking the remainder, so a pass run to its end moves exactly the
    // figure and one stopped early the part its minutes earned. FourStatuses::Money follows
    // Money's sign rule, income positive (see FourStatuses.h); the money it moves is put
    // down to `card` when one is named.
    void SetStatuses(const FourStatuses& statues, bool IsInstantAddMoney);
    void SetStatuses(const FourStatuses& statues, bool IsInstantAddMoney, FourStatusesDelegate callback);
    void SetStatuses(const FourStatuses& statues, bool IsInstantAddMoney, FourStatusesDelegate callback,
                   const std::string& card);
    // Applies this frame's share of the pending change; false when a status check aborted
    // the pass.
    bool ChangeStatuses();
    void StopTimePassing();

    // ---- money ----
    // Amounts follow Money's sign rule: income positive, a cost negative.
    Money Balance() const { return Wallet().balance; }
    // The balance in yuan, exact to the fen as a float can show it (for views and old callers).
    float PlayerMoney() const { return static_cast<float>(Balance().ToYuan()); }
    // Warns once when the money falls below 100; no clamp, money may go negative. Raises
    // MoneyChangeEvent with the change, put down to the cause (and card) given.
    void SetPlayerMoney(Money value, MoneyCause cause = MoneyCause::kOther, const std::string& card = {});
    void SetPlayerMoney(float value, MoneyCause cause = MoneyCause::kOther) {
        SetPlayerMoney(Money::FromYuan(value), cause);
    }
    // Stores the balance without a warning or a MoneyChangeEvent (no change is put down to
    // anything); only StatusesSetEvent tells it.
    void StoreMoney(Money value);
    // Adds the amount; refuses a cost that would end below zero (and changes nothing).
    bool ChangeMoney(Money amount, MoneyCause cause = MoneyCause::kOther, const std::string& card = {});
    bool ChangeMoney(float amount, MoneyCause cause = MoneyCause::kOther) {
        return ChangeMoney(Money::FromYuan(amount), cause);
    }
    // Whether the balance covers the amount (a cost, negative), compared to the fen the
    // player is shown.
    bool CheckMoney(Money amount) const { return Balance() + amount >= Money(); }
    bool CheckMoney(float amount) const { return CheckMoney(Money::FromYuan(amount)); }
    // "￥12", "￥3.5", "￥499.99": the size of the amount, exactly (Money::YuanText).
    static std::string GetMoneyABSStr(Money money) { return money.YuanText(); }
    static std::string GetMoneyABSStr(float money) { return GetMoneyABSStr(Money::FromYuan(money)); }

    // ---- body ----
    // The body as stored. Writing it directly skips the warnings and every event, so
    // nothing that shows it hears of it (a test's setting of the scene); play writes
    // through the setters.
    BodyState& Body() { return state->body; }
    const BodyState& Body() const { return state->body; }
    float PlayerHotness() const { return Body().hotness; }
    float PlayerEnergy() const { return Body().energy; }
    float PlayerWater() const { return Body().water; }
    void SetPlayerHotness(float value);
    void SetPlayerEnergy(float value);
    void SetPlayerWater(float value);

    float GetHotByTime(const ClockTime& ct);
    static float GetHotByTime(const ClockTime& ct, float highestValue, float highestTime, float basicValue);
    float GetHotByDefinedPlus(const ClockTime& ct, float plusBasic, float plusMax) const;
    static float Gauss(float x, float highest, float average, float standard);
    float GetNowHot();
    float GetHotZeroToOne() const;
    float GetWeatherHotZeroToOne() const;
    // "最高温：34°，最低温：18°。" for today's contributions.
    std::string GetWeatherString();

    void CalcWater(const ClockTime& differClock);
    void CalcEnergy(const ClockTime& differClock);

    // ---- settings ----
    // The player's choices (the time switch above, the status check, the volumes).
    Settings& PlayerSettings() { return SettingsData(); }
    const Settings& PlayerSettings() const { return SettingsData(); }
    // Whether actions check the body before they start; the settings page's switch.
    bool IsCheckStatueBeforeAction() const { return SettingsData().checkBeforeAction; }
    void SetCheckStatueBeforeAction(bool on) { SettingsData().checkBeforeAction = on; }
    // A loaded game's volumes, into the settings before the settings page wakes and shows them.
    void RestoreVolumes(float music, float effects) {
        SettingsData().musicVolume = music;
        SettingsData().effectsVolume = effects;
    }

    // ---- checks: each appends its reasons to the caller's text ----
    bool IsNotBusy() const { return !IsTimeAtPassing; }
    bool IsNotBusy(std::string& reason) const;
    bool StatusCheck(const FourStatuses& fs, std::string& reason, bool IsCheckBusy) const;
    bool StatusCheck(const FourStatuses& fs, std::string& reason) const;
    bool StatusCheck(std::string& reason) const;
    bool FoodStatusCheck(const FourStatuses& fs, std::string& reason) const;
    static std::string ConnectWords();

    // One step of the body-temperature spring over dt game hours.
    static float SmoothHotness(float current, float target, float& velocity, float smoothTime, float dt);

private:
    void OnTimeChange(const ClockTime& differClock);
    ClockState& ClockData() { return state->clock; }
    Settings& SettingsData() { return state->settings; }
    const Settings& SettingsData() const { return state->settings; }
    Purse& Wallet() { return state->purse; }
    const Purse& Wallet() const { return state->purse; }
    // Tells the clock, the body and the balance as they now stand.
    void RaiseStatusesSet();
    void RaiseBodyChange(BodyValue value, float from, float to);
};

}  // namespace game
