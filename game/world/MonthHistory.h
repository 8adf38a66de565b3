// game/world/MonthHistory.h — the month as the player lived it, day by day: the money,
// the hottest the body got, energy and water at dawn, the faints, and what the day's
// money was earned and spent on.
//
// It only watches: the clock's steps, the money's changes and the faint count. A money
// change is put down to the cause it carries (game/state/MoneyCause.h: the card, the taxi,
// the shop, the rent, ...); the change is the whole fact, nothing is asked back.
//
// The days themselves are the game's state (HistoryState), which the history requires (set
// by the scene builder or a test fixture).
//
// The history is kept in the save record under its own key; a record written before it
// existed simply has none, and the month is then remembered from the day it was loaded.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "game/state/ClockTime.h"
#include "game/state/HistoryState.h"
#include "game/state/MoneyCause.h"
#include "game/state/GameState.h"
#include "game/state/Required.h"

namespace game {

class FaintManager;
class StatusManager;

class MonthHistory final : public engine::Component {
public:
    static constexpr int kMaxDays = 60;   // a record never holds more (a stored record is outside input)
    static constexpr int kDawnHour = 5;

    // Scene data, set by the scene builder.
    StatusManager* statusManager = nullptr;
    FaintManager* faintManager = nullptr;
    GameState* state = nullptr;

    std::vector<DayHistory>& Days() { return History().days; }
    const std::vector<DayHistory>& Days() const { return History().days; }

    void Awake() override;
    void OnDestroy() override;

    // Brings today's entry up to this moment, as a clock step would. An ending stops the
    // clock for good, so the faint that ends the game has no later step to be seen by;
    // the review of the month asks for it before it draws.
    void CatchUp();

    // The history of a saved game (entries with impossible values are dropped).
    void Restore(std::vector<DayHistory> saved);
    static nlohmann::json ToJson(const std::vector<DayHistory>& days);
    // Reads what ToJson wrote; anything unusable is left out, never thrown on. With
    // `problems`, each thing left out or replaced adds a line naming it.
    static std::vector<DayHistory> FromJson(const nlohmann::json& j, std::vector<std::string>* problems = nullptr);

private:
    void OnClock(ClockTime now);
    void OnMoney(const MoneyChange& change);
    DayHistory& Today();
    HistoryState& History() { return Required(state).history; }
    const HistoryState& History() const { return Required(state).history; }

    int lastFaints_ = 0;
};

}  // namespace game
