// game/state/DayHistory.h — one day of the month in review (see MonthHistory).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

struct DayHistory {
    int day = 0;
    float money = 0.0f;       // as the day ended (or as it stands, for today)
    float maxHotness = 0.0f;  // the hottest the body was
    float dawnEnergy = -1.0f; // at the first clock step from 05:00; -1 until then
    float dawnWater = -1.0f;
    int faints = 0;
    float earned = 0.0f;
    float spent = 0.0f;
    // What the money came from and went to, in the order first seen.
    std::vector<std::pair<std::string, float>> earnedOn;
    std::vector<std::pair<std::string, float>> spentOn;
};

}  // namespace game
