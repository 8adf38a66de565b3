// game/world/MonthHistory.h — the month as the player lived it, day by day: the money,
// the hottest the body got, energy and water at dawn, the faints, and what the day's
// money was earned and spent on.
//
// It only watches: the clock's steps, the money's changes and the faint count. A money
// change is put down to what caused it: the cause the paying code named (the shop, the
// deliveries, the market, the rent, the side game: game/state/MoneyCause.h), else the
// action card that is running or the taxi under way; anything else is "其他".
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
#include "game/state/DayHistory.h"

namespace game {

class FaintManager;
class LocationActionManager;
class PointNavigation;
class StatueManager;

class MonthHistory final : public engine::Component {
public:
    static constexpr int kMaxDays = 60;   // a record never holds more (a stored record is outside input)
    static constexpr int kDawnHour = 5;

    // Scene data, set by the scene builder.
    StatueManager* statueManager = nullptr;
    FaintManager* faintManager = nullptr;
    LocationActionManager* actions = nullptr;  // may be null
    PointNavigation* navigation = nullptr;     // may be null

    std::vector<DayHistory> days;  // by day index, from the first day seen

    void Awake() override;
    void OnDestroy() override;

    // Brings today's entry up to this moment, as a clock step would. An ending stops the
    // clock for good, so the faint that ends the game has no later step to be seen by;
    // the review of the month asks for it before it draws.
    void CatchUp();

    // The history of a saved game (entries with impossible values are dropped).
    void Restore(std::vector<DayHistory> saved);
    static nlohmann::json ToJson(const std::vector<DayHistory>& days);
    // Reads what ToJson wrote; anything unusable is left out, never thrown on.
    static std::vector<DayHistory> FromJson(const nlohmann::json& j);

private:
    void OnClock(ClockTime now);
    void OnMoney(float change);
    DayHistory& Today();
    std::string Cause();

    std::string passCause_;  // the card whose pass is under way
    int lastFaints_ = 0;
};

}  // namespace game
