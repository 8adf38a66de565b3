// game/sidegame/Tower.h — the tower, 无尽深渊: one floor at a time, no stamina, a random
// reward.
//
// A floor keeps the player busy for CostTime and counts down elapsed game time the way a
// quest does. Completing it pays a whole number of stones from 0 to stoneReceive (both
// ends possible) and climbs one floor; the floor only labels progress.
#pragma once

#include "engine/core/Component.h"
#include "game/state/ClockTime.h"
#include "game/state/TimeSchedule.h"
#include "game/state/Required.h"
#include "game/state/SideGameProgress.h"
#include "game/sidegame/PhoneRun.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

class DailyQuestManager;
struct SideGameContent;
class StatusManager;
class StoneManager;

class Tower final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    DailyQuestManager* manager = nullptr;
    int stoneReceive = 300;
    TimeSchedule CostTime{1, 0};
    engine::Label* timeText = nullptr;
    engine::Label* nameText = nullptr;  // "无尽深渊" + floor + "层"
    engine::Image* FrontImage = nullptr;
    engine::Button* button = nullptr;
    // The side game's progress, the game state's section (set by the builder): the
    // floor to climb next lives there. Required.
    SideGameProgress* progress = nullptr;
    SideGameProgress& Progress() { return Required(progress); }
    const SideGameProgress& Progress() const { return Required(progress); }
    int Layer() const { return Progress().layer; }

    // The pool of its quests, the game state's section its floor lives in, and its reward
    // and length as the content sets them.
    void Bind(DailyQuestManager* pool, SideGameProgress* sideGame, const SideGameContent& content);
    // Where it shows its time and its floor, the start button and the button's draining face.
    void Show(engine::Label* time, engine::Label* name, engine::Image* front, engine::Button* start);

    void Awake() override;
    void OnDestroy() override;

    // A loaded game's floor; below 1 is refused (false) and the tower stays as it is.
    bool Restore(int savedLayer);

    void OnButtonClick();
    void CheckTimeLeft(ClockTime diffTime);

    bool Running() const { return run_.Running(); }
    // Game minutes the run under way still needs (0 when idle or already used up).
    int MinutesLeft() const;

private:
    void WriteName();

    StoneManager* stoneManager = nullptr;
    StatusManager* statusManager = nullptr;
    PhoneRun run_;
};

}  // namespace game
