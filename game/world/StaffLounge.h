// game/world/StaffLounge.h — the staff lounge behind the fast-food kitchen.
//
// Counts what one work action has earned; once the sum reaches the threshold the lounge's
// sleeping card unlocks, for the rest of the game, with one notice. The sum is what the
// work really paid, so a shift cut short counts only its part.
#pragma once

#include "engine/core/Component.h"
#include "game/state/FourStatuses.h"
#include "game/state/GameState.h"
#include "game/state/Required.h"

namespace game {

class LocationAction;
class PointNavigation;

class StaffLounge final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    LocationAction* sleepAction = nullptr;  // starts inactive
    LocationAction* workAction = nullptr;
    // The game's state: what the work has paid so far is its tallies'
    // (Tallies::loungeEarnings); a loaded game has it from its record. Required.
    GameState* state = nullptr;
    float MoneyThreshold = 300.0f;
    PointNavigation* pointNavigation = nullptr;  // optional: refreshes the cards on unlock

    // A sum already past the threshold opens the lounge at once and silently; otherwise
    // the work's done event is watched.
    void Awake() override;
    void OnDestroy() override;

    // Done event of the work.
    void OnActionDone(FourStatuses fs);

    // Earned so far by workAction, in yuan; kept in the save record.
    float& MoneySum() { return Required(state).tallies.loungeEarnings; }
    float MoneySum() const { return Required(state).tallies.loungeEarnings; }
    bool Unlocked() const { return MoneySum() >= MoneyThreshold; }
};

}  // namespace game
