// game/sidegame/DailyQuestManager.h — the stamina pool that every quest draws from.
//
// Stamina comes back with game time, whatever passes it (idling, working, the quests'
// own hours), linearly up to the cap. The pool hands the stone wallet and the status
// manager on to the quests and the tower.
#pragma once

#include "engine/core/Component.h"
#include "game/state/ClockTime.h"
#include "game/state/Required.h"
#include "game/state/SideGameProgress.h"

namespace engine {
class Label;
}

namespace game {

class StatusManager;
class StoneManager;
struct SideGameContent;

class DailyQuestManager final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    StoneManager* stoneManager = nullptr;
    StatusManager* statusManager = nullptr;
    // The side game's progress, the game state's section (set by the builder): the
    // stamina lives there. Required.
    SideGameProgress* progress = nullptr;
    SideGameProgress& Progress() { return Required(progress); }
    const SideGameProgress& Progress() const { return Required(progress); }
    float Strength() const { return Progress().strengthValue; }
    float MaxStrengthValue = 160.0f;
    engine::Label* strengthText = nullptr;  // "(current/maximum)"
    float IncreasePerHour = 8.0f;

    // The wallet its quests pay into, the clock it regenerates by and the game state's
    // section the stamina lives in.
    void Bind(StoneManager* stones, StatusManager* status, SideGameProgress* sideGame);
    // The new game's stamina, its cap and its regeneration as the content sets them (the
    // stamina into the bound progress).
    void Tune(const SideGameContent& content);

    void Awake() override;
    void OnDestroy() override;

    // A loaded game's stamina. A value that is not a number or below zero is refused
    // (false) and the pool keeps the stamina it has; one above the cap is held to the cap.
    bool Restore(float savedStrength);

    // Adds value (negative spends). Spending more than there is returns false and
    // changes nothing, the label included; otherwise the pool is capped and the label
    // rewritten.
    bool ChangeStrengthValue(float value);
    // TimeChangeEvent handler: regeneration over the elapsed span.
    void OnTimeChange(ClockTime differ);

    void WriteLabel();

};

}  // namespace game
