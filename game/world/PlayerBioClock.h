// game/world/PlayerBioClock.h — the compulsory sleep rhythm.
//
// Every sleep start (voluntary or forced) sets the next compulsory bedtime 27 game hours
// later. Sleeping is refused as too early until 20 hours after the start (strictly
// later), the player is warned at 24 hours, actions that would end at or past the bedtime
// are refused as too late, and at the bedtime itself the player falls asleep on the spot:
// whatever runs is cut short, a sleep pass of fixed length starts without status checks
// and the screen goes black for as long as it lasts. Every voluntary sleep writes the
// automatic save when its activity stops; a forced one does not.
//
// The hooks: sleep actions get sleepCheck (and their start and done events are watched),
// the actions listed in UnSleepActions get forceSleepCheck.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/ClockTime.h"
#include "game/state/FourStatuses.h"
#include "game/state/GameState.h"
#include "game/state/Required.h"
#include "game/state/TimeSchedule.h"

namespace engine {
class CanvasGroup;
class Label;
class Node;
}  // namespace engine

namespace game {

class LocationAction;
class StatusManager;
struct ActionsContent;

class PlayerBioClock final : public engine::Component {
public:
    // The game's state: the bedtime is the body's (BodyState::bedtime); a loaded game has
    // it from its record before the creation step. Set by the scene builder (or a test
    // fixture) before the bedtime; required.
    GameState* state = nullptr;
    // The time by which the player must be asleep; kept in the save record. OkToSleepTime
    // and WarnSleepTime are derived from it.
    ClockTime& NextForceSleepTime() { return Required(state).body.bedtime; }
    const ClockTime& NextForceSleepTime() const { return Required(state).body.bedtime; }
    // Scene data, set by the scene builder.
    ClockTime OkToSleepTime;    // voluntary sleep allowed after this
    ClockTime WarnSleepTime;    // the sleepiness warning
    ClockTime previousCheckTime;  // the time seen at the previous clock step; not saved
    std::vector<LocationAction*> Actions;        // beds and the like
    std::vector<LocationAction*> UnSleepActions;  // must not run into the bedtime
    StatusManager* statusManager = nullptr;
    TimeSchedule SleepCost{6, 0};  // length of a forced sleep
    game::FourStatuses FourStatuses;  // what a forced sleep changes
    engine::Color TimeColor{0.31f, 0.64f, 0.88f, 1.0f};  // the times quoted in notices
    engine::Node* canvasObj = nullptr;  // the full-screen black overlay
    engine::CanvasGroup* cg = nullptr;
    // On the overlay: the clock as it runs through the sleep ("02:30"); optional.
    engine::Label* sleepClockText = nullptr;
    std::function<void()> AutoSave;  // writes the automatic slot; none: nothing is written

    static constexpr int kForceSleepHours = 27;
    static constexpr int kOkToSleepBefore = 7;  // hours before the bedtime
    static constexpr int kWarnBefore = 3;

    // The first bedtime, a forced sleep's length and change, and the colour of the times
    // it quotes, as the content sets them; the black overlay a sleep fades in.
    void Tune(const ActionsContent& content);
    void Dim(engine::CanvasGroup* blackOut);

    void Awake() override;
    void OnDestroy() override;

    // Start event of every sleep action; also a forced sleep.
    void OnSleepStart();
    // Done event of every sleep action: the autosave.
    void OnNaturalSleepDone(game::FourStatuses fs);
    // The hooks.
    bool SleepCheck();
    bool ActionForceSleepCheck(TimeSchedule ts);
    // CheckNowTimeEvent subscriber: the forced sleep and the warning.
    void ForceSleepCheck(ClockTime nowTime);

    bool IsBlackedOut() const { return isBlackedOut; }

private:
    void Derive();
    engine::Sequence ForceFadeBlack();
    void ShowSleepClock();

    bool isBlackedOut = false;
    int shownClockMinute_ = -1;
};

}  // namespace game
