// game/scene/pages/WeatherPage.h — the weather app: today's sky, the temperature now and
// twelve forecast cells (the next hours, the next day, the next four days).
//
//   Phone/Screen/Apps/WeatherButton     the icon; carries the page switcher and WeatherSystem
//   Phone/Screen/Pages/WeatherPage      the page
#pragma once

namespace game {

struct Subsystem;

struct PhoneAppBuild;

class WeatherPage {
public:
    // The month's weather in the record (built with the page).
    static const Subsystem kEntry;

    static void Build(PhoneAppBuild& app);
};

}  // namespace game
