// game/world/MapContent.h — the city as content/map.json describes it: the places with
// their spots on the drawn map and their temperature offsets, the roads between them,
// the taxi's speed, the walking offsets and the map's decoration.
//
// The file is outside input. Load checks it against Rules() first. Every entry is checked
// when it is read; a bad one is left
// out (a road naming an unknown place, a negative travel time, a second place with the
// same id) or repaired (a spot off the map is pulled onto it), and each problem is one
// line naming the file and the entry. A file that cannot be read or leaves no usable
// place falls back to a one-room city, so the game always starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"
#include "game/core/ContentSchema.h"
#include "game/world/Road.h"

namespace game {

struct MapPlace {
    std::string id;      // "home"; action content names its place by this
    std::string name;    // "出租屋"
    std::string sprite;  // atlas cell of its chip
    // In map units: x from the left edge, y down from the top edge of the map's area.
    engine::Vector2 position;
    float PlusBasicHotness = 0.0f;
    float PlusMaxHotness = 0.0f;
    bool Reachable = true;
    // A cooled room that shuts the day's weather out (the offsets above still apply).
    bool AirConditioned = false;
};

// A road as the map draws it: the road itself (point numbers are positions in `places`)
// and an optional name written along it.
struct MapRoad {
    Road road;
    std::string name;
};

// Decoration under the roads; nobody can travel there.
enum class MapAreaKind { water, green, block, plaza };

struct MapArea {
    MapAreaKind kind = MapAreaKind::block;
    engine::Vector2 position;  // top-left corner, map units, y down
    engine::Vector2 size;
    std::string label;
    // Where the label sits inside the area, clear of the chips on it.
    engine::TextAlignment labelAlign = engine::TextAlignment::BottomLeft;
};

struct MapContent {
    engine::Vector2 size{1000.0f, 720.0f};  // the map's area in map units
    std::vector<MapPlace> places;
    std::vector<MapRoad> roads;
    std::vector<MapArea> areas;
    int startIndex = 0;  // where a new game begins
    int taxiSpeed = 3;
    float walkplusBasicHotness = 0.0f;
    float walkplusMaxHotness = 0.0f;
    engine::Color walkColor = engine::Color::Hex(0x5DB075);
    engine::Color roadColor = engine::Color::Hex(0x8D99AE);

    // The position of the place with that id, or -1.
    int IndexOf(const std::string& id) const;

    // The line beside the travel modes, quoting how much faster the taxi is.
    static std::string TaxiHint(int taxiSpeed);

    // Every member of map.json, required or with its default (docs/content.md).
    static const ContentSchema& Rules();

    // Reads <contentDir>/map.json against its rules; problems get one line each (file and
    // entry named).
    static MapContent Load(const std::string& contentDir, std::vector<std::string>& problems);
    // The same from text, for tests; `file` names the source in problems.
    static MapContent Parse(const std::string& text, const std::string& file,
                            std::vector<std::string>& problems);
    // The same for a document already parsed (a JSON object).
    static MapContent Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems);
    // The one-room city of a missing or unusable file.
    static MapContent Fallback();
};

}  // namespace game
