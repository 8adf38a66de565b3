// game/sidegame/DailyQuest.h — one stamina quest: pay stamina, spend game time, earn
// stones.
//
// Starting a quest makes the player busy for its length, as any activity does. The run
// itself counts elapsed game time, not the busy period: if the busy period is cut short
// (a failed body check, a faint, the bedtime) the run carries on with whatever time passes
// later and pays when its minutes are used up. Its button stays off until then, and its
// front overlay drains as the minutes go.
#pragma once

#include "engine/core/Component.h"
#include "game/state/ClockTime.h"
#include "game/state/TimeSchedule.h"
#include "game/sidegame/PhoneRun.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

class DailyQuestManager;
struct QuestContent;
class StatusManager;
class StoneManager;

class DailyQuest final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    DailyQuestManager* manager = nullptr;
    int stoneReceive = 100;
    int costStrength = 30;
    TimeSchedule CostTime{1, 0};
    engine::Label* timeText = nullptr;
    engine::Label* strengthText = nullptr;
    engine::Image* FrontImage = nullptr;  // full when idle, draining while running
    engine::Button* button = nullptr;

    // The pool it spends stamina from, and its reward, cost and length as the content sets
    // them.
    void Bind(DailyQuestManager* pool, const QuestContent& quest);
    // Where it shows its time and cost, the start button and the button's draining face.
    void Show(engine::Label* time, engine::Label* cost, engine::Image* front, engine::Button* start);

    void Awake() override;
    void OnDestroy() override;

    void OnButtonClick();
    // TimeChangeEvent handler while a run is in progress.
    void CheckTimeLeft(ClockTime diffTime);

    bool Running() const { return run_.Running(); }
    // Game minutes the run under way still needs (0 when idle or already used up).
    int MinutesLeft() const;

private:
    StoneManager* stoneManager = nullptr;
    StatusManager* statusManager = nullptr;
    PhoneRun run_;
};

}  // namespace game
