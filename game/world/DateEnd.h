// game/world/DateEnd.h — the lucky-date ending.
//
// Every stop of the date action's activity counts as a date, whether it ran to its end or
// was cut short. From the sixth date on, each one has a one-in-a-hundred chance of ending
// the game (ending 4). Any other date ends with a notice of how it went: a good time when
// it ran its length, a broken-off one when it was cut short.
#pragma once

#include "engine/core/Component.h"
#include "game/state/FourStatuses.h"
#include "game/state/GameState.h"
#include "game/state/Required.h"

namespace game {

class GameEnd;
class LocationAction;

class DateEnd final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    GameEnd* gameEnd = nullptr;
    LocationAction* dateAction = nullptr;
    // The game's state: the dates so far are its tallies' (Tallies::dates); a loaded game
    // has them from its record. Required.
    GameState* state = nullptr;

    // Dates so far; kept in the save record.
    int& DateSum() { return Required(state).tallies.dates; }
    int DateSum() const { return Required(state).tallies.dates; }

    static constexpr int kDatesBeforeLuck = 5;
    static constexpr int kEndingIndex = 4;
    static constexpr const char* kWentWellText = "约会很开心：冷气刚好，心情也好，下次还想再约。";
    static constexpr const char* kCutShortText = "约会提前散了：钱花了，想说的还没说完。";

    void Awake() override;
    void OnDestroy() override;

    // Done event of the date action.
    void OnDateDone(FourStatuses fs);
};

}  // namespace game
