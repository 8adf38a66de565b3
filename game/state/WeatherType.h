// game/state/WeatherType.h — the weather of one game day.
//
// The values are stored in save records as integers, so they must not be renumbered.
// `undefined` only exists while a new month of weather is being drawn.
#pragma once

namespace game {

enum class WeatherType : int {
    undefined = -1,
    sunny = 0,
    cloudy = 1,
    overcast = 2,
    rain = 3,
};

}  // namespace game
