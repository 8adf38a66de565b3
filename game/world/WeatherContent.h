// game/world/WeatherContent.h — what the weather page is dressed with, read from
// content/weather.json: the words for temperatures, the two text colours and the
// pictures for each weather.
//
// The file is outside input. Load checks it against Rules() (docs/content.md: every
// member required but a picture's size); Parse keeps the game's own value for a member
// that is missing or unusable and adds one line naming the file and the member.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/ContentSchema.h"
#include "game/world/WeatherSystem.h"

namespace game {

struct WeatherContent {
    engine::Color pluscolor = engine::Color::Hex(0xC2410C);
    engine::Color minuscolor = engine::Color::Hex(0x1D6FD1);
    // Thresholds highest first, and one word more than thresholds.
    std::vector<float> values{35, 32, 28, 24, 20};
    std::vector<std::string> strs{"酷热", "炎热", "闷热", "温暖", "舒适", "凉爽"};
    // sunny or cloudy, overcast, rain
    std::vector<WeatherSprite> backGroundSprites{
        {"bg_sunny", {480, 270}}, {"bg_cloudy", {480, 270}}, {"bg_rain", {480, 270}}};
    // sunny, cloudy and anything else; overcast; rain
    std::vector<WeatherSprite> bigIConSprites{
        {"weather_sunny", {200, 200}}, {"weather_cloudy", {200, 200}}, {"weather_heavy_rain", {200, 200}}};
    // sunny, cloudy, overcast, rain
    std::vector<WeatherSprite> smallIConSprites{{"weather_sunny", {56, 56}},
                                                {"weather_partly_cloudy", {56, 56}},
                                                {"weather_cloudy", {56, 56}},
                                                {"weather_rain", {56, 56}}};

    static constexpr const char* kFile = "weather.json";

    static const ContentSchema& Rules();

    // Reads <contentDir>/weather.json against its rules; problems get one line each.
    static WeatherContent Load(const std::string& contentDir, std::vector<std::string>& problems);
    // The same from text, for tests; `file` names the source in problems.
    static WeatherContent Parse(const std::string& text, const std::string& file,
                                std::vector<std::string>& problems);
    // The same for a document already parsed (a JSON object).
    static WeatherContent Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems);

    // Hands everything to the weather component.
    void ApplyTo(WeatherSystem& weather) const;
};

}  // namespace game
