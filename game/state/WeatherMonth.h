// game/state/WeatherMonth.h — the month's weather (a section of GameState).
//
// Drawn once for a new game and kept by the save, so the forecast never changes its
// mind. The weather system (WeatherSystem) draws it, applies each day's weather and shows it.
#pragma once

#include <vector>

#include "game/state/WeatherType.h"

namespace game {

struct WeatherMonth {
    // Index = day number of the clock.
    std::vector<WeatherType> weatherList;
    // The day whose weather is in force (its forecast posted, its closures applied).
    int lastDays = 0;
};

}  // namespace game
