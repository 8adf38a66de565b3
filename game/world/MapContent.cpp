/*
 * Turns the text of map.json into a city that can be played, collecting a line for each problem
 * instead of stopping at it. Load fetches the text, runs the schema over it and hands it to Parse,
 * which hands the parsed document to Read. Read works in a fixed order: the size first, because
 * places are fitted into it, then the places, then the start and the roads, which look places up
 * by id. Lists are first copied into raw records and then judged one by one. Unreadable text or a
 * list without a usable place ends in the one-room Fallback.
 */
#include "game/world/MapContent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"
#include "game/core/ContentReader.h"

namespace game {

namespace {

// Offsets beyond this would turn a place into an oven or a freezer; a typo, not a design.
constexpr float kOffsetLimit = 20.0f;
constexpr int kTaxiSpeedLimit = 20;
// Longer than a game day on foot is certainly a slip of the keyboard.
constexpr int kMinutesLimit = 24 * 60;

// Builds the front of a problem line, such as map.json: places[2] ("home"). An empty id drops the
// bracketed part, so an entry without an id is still found by its number.
std::string Entry(const std::string& file, const std::string& path, const std::string& id) {
    std::string where = file + ": " + path;
    if (!id.empty()) where += " (\"" + id + "\")";
    return where;
}

// Returns false for an unknown word and leaves out untouched; the caller then drops the road, so a
// default type does not slip in for a misspelt one.
bool ReadRoadType(const std::string& text, RoadType& out) {
    if (text == "walk") out = RoadType::OnlyWalk;
    else if (text == "car") out = RoadType::OnlyCar;
    else if (text == "both") out = RoadType::Both;
    else return false;
    return true;
}

bool ReadAreaKind(const std::string& text, MapAreaKind& out) {
    if (text == "water") out = MapAreaKind::water;
    else if (text == "green") out = MapAreaKind::green;
    else if (text == "block") out = MapAreaKind::block;
    else if (text == "plaza") out = MapAreaKind::plaza;
    else return false;
    return true;
}

// An unknown word leaves out as it was, which lets an area keep its default alignment after a
// typing error.
bool ReadAlignment(const std::string& text, engine::TextAlignment& out) {
    using A = engine::TextAlignment;
    static const std::pair<const char*, A> names[] = {
        {"topLeft", A::TopLeft},       {"top", A::TopCenter},       {"topRight", A::TopRight},
        {"left", A::MiddleLeft},       {"center", A::MiddleCenter}, {"right", A::MiddleRight},
        {"bottomLeft", A::BottomLeft}, {"bottom", A::BottomCenter}, {"bottomRight", A::BottomRight},
    };
    for (const auto& [name, value] : names) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}

// A [x, y] pair of finite numbers.
bool ReadPair(engine::JsonReader& r, std::string_view key, engine::Vector2& out) {
    if (!r.Has(key)) return false;
    std::vector<float> values;
    // NaN is handed over as the fallback, so an element that comes back as NaN fails the isfinite
    // test below and the whole pair is refused, rather than passing for a real coordinate such as
    // 0.
    r.Array(key, values, std::numeric_limits<float>::quiet_NaN());
    if (values.size() != 2 || !std::isfinite(values[0]) || !std::isfinite(values[1])) return false;
    // Written after both numbers have passed, so a refused pair leaves the caller's value alone.
    out = {values[0], values[1]};
    return true;
}

}  // namespace

// A plain scan from the front, giving the index that roads and startIndex store. Read calls it
// once the places are complete; an index taken from a list still being filtered could not be
// relied on for ids further down.
int MapContent::IndexOf(const std::string& id) const {
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

std::string MapContent::TaxiHint(int taxiSpeed) {
    static const char* const kDigits[] = {"零", "一", "两", "三", "四", "五", "六", "七", "八", "九", "十"};
    // The clamp also keeps the lookups inside kDigits. A speed of 25 becomes 20 and reads 二十, 12
    // reads 十二, 2 reads 两, and 0 becomes 1, which gets the sentence of its own below.
    const int n = std::clamp(taxiSpeed, 1, kTaxiSpeedLimit);
    std::string times;
    if (n <= 10) {
        times = kDigits[n];
    } else {
        // 11..20: 十一 … 十九, 二十 (两 only stands before a measure word, not in a number)
        times = n == 20 ? "二十" : std::string("十") + (n % 10 == 2 ? "二" : kDigits[n % 10]);
    }
    // At speed 1 the taxi takes as long as walking, so a line promising a gain would be untrue.
    if (n == 1) return "点地点出发 · 打车不比走路快，还要付车费";
    return "点地点出发 · 打车快" + times + "倍，要付车费";
}

// Everything but the single place keeps the struct's defaults: no roads, no areas, and startIndex
// 0, which is valid because that place exists.
MapContent MapContent::Fallback() {
    MapContent c;
    MapPlace home;
    home.id = "home";
    home.name = "出租屋";
    home.sprite = "place_home";
    // The middle of the default size: 1000 by 720 gives (500, 360).
    home.position = {c.size.x / 2.0f, c.size.y / 2.0f};
    c.places.push_back(home);
    return c;
}

const ContentSchema& MapContent::Rules() {
    using rule::Default;
    using rule::Required;
    using T = ContentType;
    // Built on the first call and shared afterwards. A path ending in [] describes the elements of
    // a list, and the defaults are spelled as JSON text, which is why a string default carries its
    // own quotes. The limits use the same constants as Read, so a changed limit holds in both
    // places.
    static const ContentSchema schema("map.json", {
        Required("size", T::Array, 2, 2),
        Required("size[]", T::Number, 1),
        Required("start", T::Text),
        Required("taxiSpeed", T::Int, 1, kTaxiSpeedLimit),
        Required("walk", T::Object),
        Required("walk.PlusBasicHotness", T::Number, -kOffsetLimit, kOffsetLimit),
        Required("walk.PlusMaxHotness", T::Number, -kOffsetLimit, kOffsetLimit),
        Required("colors", T::Object),
        Required("colors.walkColor", T::Color),
        Required("colors.roadColor", T::Color),
        Required("places", T::Array, 1),
        Required("places[]", T::Object),
        Required("places[].id", T::Text),
        Required("places[].name", T::Text),
        Required("places[].sprite", T::Text),
        Required("places[].position", T::Array, 2, 2),
        Required("places[].position[]", T::Number, 0),
        Required("places[].PlusBasicHotness", T::Number, -kOffsetLimit, kOffsetLimit),
        Required("places[].PlusMaxHotness", T::Number, -kOffsetLimit, kOffsetLimit),
        Default("places[].Reachable", T::Bool, "true"),
        Default("places[].airConditioned", T::Bool, "false"),
        Required("roads", T::Array),
        Required("roads[]", T::Object),
        Required("roads[].from", T::Text),
        Required("roads[].to", T::Text),
        Required("roads[].type", T::Text),
        Required("roads[].minutes", T::Int, 0, kMinutesLimit),
        Default("roads[].name", T::String, "\"\""),
        Required("areas", T::Array),
        Required("areas[]", T::Object),
        Required("areas[].kind", T::Text),
        Required("areas[].position", T::Array, 2, 2),
        Required("areas[].position[]", T::Number),
        Required("areas[].size", T::Array, 2, 2),
        Required("areas[].size[]", T::Number, 1),
        Required("areas[].label", T::String),
        Default("areas[].labelAlign", T::Text, "\"bottomLeft\""),
    });
    return schema;
}

MapContent MapContent::Load(const std::string& contentDir, std::vector<std::string>& problems) {
    const auto text = engine::DataFiles::ReadContent(contentDir, "map.json", "the city is a single room", problems);
    if (!text) return Fallback();
    // The check adds to problems but does not decide anything here: Parse runs whatever it finds,
    // and Read repairs or drops the bad entries itself.
    Rules().CheckText(*text, problems);
    return Parse(*text, "map.json", problems);
}

MapContent MapContent::Parse(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    const engine::JsonReader parsed = engine::JsonReader::Parse(text);
    if (!parsed.Ok()) {
        problems.push_back(file + ": " + parsed.Error() + "; the city is a single room");
        return Fallback();
    }
    return Read(parsed.Json(), file, problems);
}

MapContent MapContent::Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems) {
    // Starts from the struct's defaults, so a setting that is absent from the document keeps its
    // default value.
    MapContent c;
    engine::JsonReader r(doc);

    if (r.Has("size")) {
        // Read into a local first, since a pair can be well formed and still too small. With [0,
        // 500] the local is filled, the test fails, and c.size stays 1000 by 720.
        engine::Vector2 size;
        if (ReadPair(r, "size", size) && size.x >= 1.0f && size.y >= 1.0f) {
            c.size = size;
        } else {
            problems.push_back(file + ": size: needs two positive numbers [width, height]; using 1000 × 720");
        }
    }
    r.Read("taxiSpeed", c.taxiSpeed, 1, kTaxiSpeedLimit);
    r.Object("walk", [&](engine::JsonReader& w) {
        w.Read("PlusBasicHotness", c.walkplusBasicHotness, -kOffsetLimit, kOffsetLimit);
        w.Read("PlusMaxHotness", c.walkplusMaxHotness, -kOffsetLimit, kOffsetLimit);
    });
    // This reader writes straight into problems, while what r gathers is appended at the very end.
    const ContentReader in(problems, file);
    r.Object("colors", [&](engine::JsonReader& k) {
        in.Color(k, "walkColor", c.walkColor, "colors");
        in.Color(k, "roadColor", c.roadColor, "colors");
    });

    // Places. The save record keeps the player's place by its position in this list, so
    // the order of the file is the order of the map.
    struct RawPlace {
        // One entry as read, before it is judged. The two flags tell a missing position from a
        // malformed one, which get different messages though both end in the middle of the map.
        MapPlace place;
        bool hasPosition = false;
        bool badPosition = false;
    };
    std::vector<RawPlace> rawPlaces;
    r.Array("places", rawPlaces, [](engine::JsonReader& e, RawPlace& out) {
        e.Read("id", out.place.id);
        e.Read("name", out.place.name);
        e.Read("sprite", out.place.sprite);
        if (e.Has("position")) {
            out.hasPosition = ReadPair(e, "position", out.place.position);
            out.badPosition = !out.hasPosition;
        }
        e.Read("PlusBasicHotness", out.place.PlusBasicHotness, -kOffsetLimit, kOffsetLimit);
        e.Read("PlusMaxHotness", out.place.PlusMaxHotness, -kOffsetLimit, kOffsetLimit);
        e.Read("Reachable", out.place.Reachable);
        e.Read("airConditioned", out.place.AirConditioned);
    });
    // Judging happens in a second pass because the messages need the entry's number in the file,
    // which the reading callback is not given. That number can differ from the final index: if
    // places[1] is left out, places[2] ends up at index 1.
    std::unordered_set<std::string> ids;
    for (std::size_t i = 0; i < rawPlaces.size(); ++i) {
        MapPlace& p = rawPlaces[i].place;
        const std::string path = "places[" + std::to_string(i) + "]";
        if (p.id.empty()) {
            problems.push_back(Entry(file, path, "") + ": has no id; left out");
            continue;
        }
        // insert reports false when the id is present already, so the first place with an id wins.
        // Ids in c.places are therefore unique and IndexOf has one possible answer.
        if (!ids.insert(p.id).second) {
            problems.push_back(Entry(file, path, p.id) + ": the id is already used by an earlier place; left out");
            continue;
        }
        if (p.name.empty()) {
            problems.push_back(Entry(file, path, p.id) + ": has no name; shown by its id");
            p.name = p.id;
        }
        if (!rawPlaces[i].hasPosition) {
            problems.push_back(Entry(file, path, p.id) +
                               (rawPlaces[i].badPosition ? ": position needs two numbers [x, y]"
                                                         : ": has no position") +
                               "; placed in the middle of the map");
            // Depends on c.size being settled above; the same holds for the edge test that
            // follows.
            p.position = {c.size.x / 2.0f, c.size.y / 2.0f};
        } else if (p.position.x < 0.0f || p.position.y < 0.0f || p.position.x > c.size.x ||
                   p.position.y > c.size.y) {
            problems.push_back(Entry(file, path, p.id) + ": position lies off the map; pulled onto its edge");
            // Each axis is clamped by itself: on a 1000 by 720 map, (1200, -5) becomes (1000, 0).
            // A spot exactly on the edge is accepted without a message.
            p.position = {std::clamp(p.position.x, 0.0f, c.size.x), std::clamp(p.position.y, 0.0f, c.size.y)};
        }
        // Moves the place out of rawPlaces, so p must not be read after this line.
        c.places.push_back(std::move(p));
    }
    // Must come before the start is chosen, because front() below needs at least one place. The
    // fallback replaces the whole city, including the size and colours read so far.
    if (c.places.empty()) {
        problems.push_back(file + ": places: no usable place; the city is a single room");
        return Fallback();
    }

    // Without a start the game begins at the first place of the list.
    std::string start = c.places.front().id;
    r.Read("start", start);
    // An unknown start costs a message, not the map: the index goes back to 0, which exists
    // because the list is not empty.
    c.startIndex = c.IndexOf(start);
    if (c.startIndex < 0) {
        problems.push_back(file + ": start: no place \"" + start + "\"; a new game begins at \"" +
                           c.places.front().id + "\"");
        c.startIndex = 0;
    }

    // The ends stay as text here and become indexes in the loop below, where a road can still be
    // dropped with a message naming both ends.
    struct RawRoad {
        std::string from, to, type, name;
        int minutes = 0;
        bool hasMinutes = false;
    };
    std::vector<RawRoad> rawRoads;
    r.Array("roads", rawRoads, [](engine::JsonReader& e, RawRoad& out) {
        e.Read("from", out.from);
        e.Read("to", out.to);
        e.Read("type", out.type);
        e.Read("name", out.name);
        // No range is passed, so the loop below tests it and can leave the road out, quoting the
        // number that was written.
        out.hasMinutes = e.Read("minutes", out.minutes);
    });
    for (std::size_t i = 0; i < rawRoads.size(); ++i) {
        const RawRoad& raw = rawRoads[i];
        const std::string where = Entry(file, "roads[" + std::to_string(i) + "]", raw.from + "–" + raw.to);
        MapRoad m;
        m.name = raw.name;
        m.road.startIndex = c.IndexOf(raw.from);
        m.road.endIndex = c.IndexOf(raw.to);
        if (m.road.startIndex < 0 || m.road.endIndex < 0) {
            // When both ends are unknown, the message names the start alone.
            const std::string& unknown = m.road.startIndex < 0 ? raw.from : raw.to;
            problems.push_back(where + ": no place \"" + unknown + "\"; left out");
            continue;
        }
        // Compares indexes, which is the same as comparing ids because places are unique.
        if (m.road.startIndex == m.road.endIndex) {
            problems.push_back(where + ": starts and ends at the same place; left out");
            continue;
        }
        if (!ReadRoadType(raw.type, m.road.type)) {
            problems.push_back(where + ": type \"" + raw.type + "\" is none of walk, car, both; left out");
            continue;
        }
        if (!raw.hasMinutes) {
            problems.push_back(where + ": minutes must be a whole number; left out");
            continue;
        }
        // Both ends of the range are allowed: 0 and 1440 pass, -1 and 1441 do not.
        if (raw.minutes < 0 || raw.minutes > kMinutesLimit) {
            problems.push_back(where + ": minutes " + std::to_string(raw.minutes) + " must lie in 0.." +
                               std::to_string(kMinutesLimit) + "; left out");
            continue;
        }
        m.road.minutes = raw.minutes;
        // Reached by roads that passed every test above, so users of c.roads can index places with
        // both ends without checking for -1.
        c.roads.push_back(std::move(m));
    }

    struct RawArea {
        std::string kind, label, labelAlign;
        engine::Vector2 position, size;
        bool good = true;
    };
    std::vector<RawArea> rawAreas;
    r.Array("areas", rawAreas, [](engine::JsonReader& e, RawArea& out) {
        e.Read("kind", out.kind);
        e.Read("label", out.label);
        e.Read("labelAlign", out.labelAlign);
        // Stops at a bad position and leaves the size unread, which does no harm since the area is
        // then left out as a whole.
        out.good = ReadPair(e, "position", out.position) && ReadPair(e, "size", out.size);
    });
    for (std::size_t i = 0; i < rawAreas.size(); ++i) {
        const RawArea& raw = rawAreas[i];
        const std::string where = Entry(file, "areas[" + std::to_string(i) + "]", raw.label);
        MapArea a;
        if (!ReadAreaKind(raw.kind, a.kind)) {
            problems.push_back(where + ": kind \"" + raw.kind + "\" is none of water, green, block, plaza; left out");
            continue;
        }
        // The sign of the size is tested here but the position is not: an area may begin off the
        // map, unlike a place.
        if (!raw.good || raw.size.x <= 0.0f || raw.size.y <= 0.0f) {
            problems.push_back(where + ": needs a position [x, y] and a positive size [width, height]; left out");
            continue;
        }
        // A wrong alignment only moves a label, so the area is kept with its default. Empty text
        // counts as not given and raises no message.
        if (!raw.labelAlign.empty() && !ReadAlignment(raw.labelAlign, a.labelAlign)) {
            problems.push_back(where + ": labelAlign \"" + raw.labelAlign +
                               "\" is none of topLeft, top, topRight, left, center, right, bottomLeft, "
                               "bottom, bottomRight; the label sits bottom left");
        }
        a.position = raw.position;
        a.size = raw.size;
        a.label = raw.label;
        c.areas.push_back(std::move(a));
    }

    // The reader's own complaints come last, after those about single entries, and get the file
    // name in front to match them.
    for (const std::string& p : r.Problems()) problems.push_back(file + ": " + p);
    return c;
}

}  // namespace game
