// game/sidegame/jail.h — the tower, 无尽深渊: one floor at a time, no stamina, a random
// reward.
//
// A floor keeps the player busy for CostTime and counts down elapsed game time the way a
// quest does. Completing it pays a whole number of stones from 0 to stoneReceive (both
// ends possible) and climbs one floor; the floor only labels progress.
#pragma once

#include "engine/core/Component.h"
#include "game/core/ClockTime.h"
#include "game/core/TimeSchedule.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

class DailyQuestManager;
class StatueManager;
class StoneManager;

class jail final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    DailyQuestManager* manager = nullptr;
    int stoneReceive = 300;
    TimeSchedule CostTime{1, 0};
    engine::Label* timeText = nullptr;
    engine::Label* nameText = nullptr;  // "无尽深渊" + floor + "层"
    engine::Image* FrontImage = nullptr;
    engine::Button* button = nullptr;
    int layer = 1;  // the floor to climb next; never goes down

    void Awake() override;
    void OnDestroy() override;

    // A loaded game's floor; below 1 is refused (false) and the tower stays as it is.
    bool Restore(int savedLayer);

    void OnButtonClick();
    void CheckTimeLeft(ClockTime diffTime);

    bool Running() const { return running_; }
    int MinutesLeft() const { return minutesLeft; }

private:
    void WriteName();

    StoneManager* stoneManager = nullptr;
    StatueManager* statueManager = nullptr;
    int minutesLeft = 0;
    bool running_ = false;
};

}  // namespace game
