// game/state/WeatherMonth.h — the month's weather (a section of GameState).
#pragma once

namespace game {

struct WeatherMonth {};

}  // namespace game
