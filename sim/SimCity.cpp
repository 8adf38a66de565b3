/*
 * Builds a simulated player's picture of the city from four JSON files and answers lookup,
 * travel-time and air-temperature questions about it. Loading is forgiving: a missing or wrongly
 * typed field falls back to a neutral value, and an entry without its id or key is skipped. The
 * map is read first, because the opening hours from the actions file are attached to the places it
 * lists. After loading, the queries only read the lists; trip times come from a shortest-path
 * search over the roads.
 */
#include "sim/SimCity.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sim {

namespace {

// A missing file yields an empty object. Malformed text yields a discarded value instead of an
// exception, because the third argument turns exceptions off; the fourth lets the files contain
// comments. Callers therefore test is_object() before looking inside.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false, true);
}

// Only a JSON boolean counts: 1 or "true" in the file reads as false.
bool Flag(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// An absent key and a real 0 look the same to the caller, so a default other than 0 needs its own
// check first.
float Number(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}

std::string Text(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The sum is made in floating point and cut to whole minutes at the end, so {"hours": 1.5} gives
// 90, as does 1 hour and 30 minutes.
int ScheduleMinutes(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return 0;
    return static_cast<int>(Number(*it, "hours") * 60 + Number(*it, "minutes"));
}

// Hours are limited only when both ends are given; with just one of them the place counts as open
// around the clock, though closeByRain still applies.
SimHours ReadHours(const nlohmann::json& j) {
    SimHours h;
    if (!j.is_object()) return h;
    h.closeByRain = Flag(j, "closeByRain");
    if (j.contains("open") && j.contains("close")) {
        h.limited = true;
        h.open = ScheduleMinutes(j, "open");
        h.close = ScheduleMinutes(j, "close");
        h.overDay = Flag(j, "overDay");
    }
    return h;
}

}  // namespace

// Rain is tested first, so it shuts even a place without limited hours. With open 480 and close
// 1200, minute 480 is still shut and 481 is open. With overDay the window runs through midnight:
// open 1320 and close 120 leaves 1380 and 60 open and 720 shut.
bool SimHours::OpenAt(int m, bool rainy) const {
    if (closeByRain && rainy) return false;
    if (!limited) return true;
    // The game's rule: closed minutes at both ends.
    return overDay ? !(close < m && m < open) : (open < m && m < close);
}

SimCity SimCity::Load(const std::string& dir) {
    SimCity city;
    const nlohmann::json map = ReadJson(dir + "/map.json");
    if (map.is_object() && map.contains("places") && map["places"].is_array()) {
        for (const auto& p : map["places"]) {
            if (!p.is_object() || !p.contains("id") || !p["id"].is_string()) continue;
            SimPlace place;
            place.id = p["id"].get<std::string>();
            place.plusBasic = Number(p, "PlusBasicHotness");
            place.plusMax = Number(p, "PlusMaxHotness");
            place.airConditioned = Flag(p, "airConditioned");
            // Both lists grow together so that an index means the same place in each.
            city.places.push_back(place.id);
            city.placeInfo.push_back(place);
        }
        if (map.contains("start") && map["start"].is_string()) city.home = map["start"].get<std::string>();
        if (map.contains("taxiSpeed") && map["taxiSpeed"].is_number()) {
            // The floor of 1 keeps a taxi from being slower than the road minutes and keeps
            // TripMinutes from dividing by zero.
            city.taxiSpeed = std::max(1.0f, map["taxiSpeed"].get<float>());
        }
        if (map.contains("roads") && map["roads"].is_array()) {
            for (const auto& r : map["roads"]) {
                if (!r.is_object()) continue;
                SimRoad road;
                road.from = Text(r, "from");
                road.to = Text(r, "to");
                road.minutes = static_cast<int>(Number(r, "minutes"));
                const std::string type = Text(r, "type");
                // A road is open to both kinds of travel unless its type names one, so a missing
                // type allows walking and driving.
                road.walk = type != "car";
                road.car = type != "walk";
                if (!road.from.empty() && !road.to.empty()) city.roads.push_back(road);
            }
        }
    }
    const nlohmann::json actions = ReadJson(dir + "/actions.json");
    if (actions.is_object() && actions.contains("places") && actions["places"].is_object()) {
        for (SimPlace& place : city.placeInfo) {
            if (actions["places"].contains(place.id)) place.hours = ReadHours(actions["places"][place.id]);
        }
    }
    if (actions.is_object() && actions.contains("actions") && actions["actions"].is_array()) {
        for (const auto& a : actions["actions"]) {
            if (!a.is_object() || !a.contains("id") || !a["id"].is_string()) continue;
            SimCard c;
            c.id = a["id"].get<std::string>();
            c.place = Text(a, "place");
            c.minutes = ScheduleMinutes(a, "duration");
            c.cooldown = ScheduleMinutes(a, "cooldown");
            if (a.contains("change") && a["change"].is_object()) {
                c.money = Number(a["change"], "Money");
                c.hotness = Number(a["change"], "Hotness");
                c.energy = Number(a["change"], "Energy");
                c.water = Number(a["change"], "Water");
            }
            c.plusBasic = Number(a, "plusBasicHotness");
            c.plusMax = Number(a, "plusMaxHotness");
            c.airConditioned = Flag(a, "airConditioned");
            c.sleep = Flag(a, "sleep");
            c.locked = Flag(a, "locked");
            if (a.contains("hours")) c.hours = ReadHours(a["hours"]);
            // A street stall names its income's range: {"minMoney": .., "maxMoney": ..}.
            if (a.contains("stall") && a["stall"].is_object()) {
                c.stall = true;
                // The middle of the range stands for the random income: 20 to 60 counts as 40.
                // SimCard::Income() returns this for a stall and ignores money.
                c.stallMoney = (Number(a["stall"], "minMoney") + Number(a["stall"], "maxMoney")) / 2.0f;
            }
            city.cards.push_back(c);
        }
    }
    const nlohmann::json game = ReadJson(dir + "/game.json");
    // The key is checked beforehand because Number would turn its absence into 0 and overwrite the
    // default base temperature.
    if (game.is_object() && game.contains("statueManager") && game["statueManager"].is_object() &&
        game["statueManager"].contains("BasicHotness")) {
        city.basicHotness = Number(game["statueManager"], "BasicHotness");
    }
    const nlohmann::json items = ReadJson(dir + "/items.json");
    if (!items.is_object()) return city;
    std::vector<int> levelItems;
    if (items.contains("home") && items["home"].is_object() && items["home"].contains("levels") &&
        items["home"]["levels"].is_array()) {
        // An entry that is no object still takes a slot, since the position in this list is the
        // home level.
        for (const auto& l : items["home"]["levels"]) levelItems.push_back(l.is_object() ? static_cast<int>(Number(l, "item")) : -1);
    }
    if (items.contains("items") && items["items"].is_array()) {
        for (const auto& i : items["items"]) {
            if (!i.is_object() || Text(i, "key").empty()) continue;
            SimGood g;
            g.key = Text(i, "key");
            g.id = i.contains("id") && i["id"].is_number_integer() ? i["id"].get<int>() : -1;
            g.price = Number(i, "price");
            g.action = Text(i, "action");
            // Starts at 1 because homeLevel 0 means the item brings no level. With level items 0,
            // 12, 15, the good with id 15 gets homeLevel 2.
            for (std::size_t level = 1; level < levelItems.size(); ++level) {
                if (levelItems[level] == g.id) g.homeLevel = static_cast<int>(level);
            }
            city.goods.push_back(g);
        }
    }
    if (items.contains("foods") && items["foods"].is_array()) {
        for (const auto& f : items["foods"]) {
            if (!f.is_object() || Text(f, "key").empty()) continue;
            SimFood food;
            food.key = Text(f, "key");
            food.price = Number(f, "price");
            food.minutes = static_cast<int>(Number(f, "minutes"));
            if (f.contains("change") && f["change"].is_object()) {
                food.hotness = Number(f["change"], "Hotness");
                food.energy = Number(f["change"], "Energy");
                food.water = Number(f["change"], "Water");
            }
            city.foods.push_back(food);
        }
    }
    return city;
}

// The pointer, like those of the three lookups below, points into the city's own vector: it is
// valid only while the city lives and that list is not changed. The first match wins, and null
// means the id is unknown.
const SimCard* SimCity::Find(const std::string& id) const {
    for (const SimCard& c : cards) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

const SimPlace* SimCity::Place(const std::string& id) const {
    for (const SimPlace& p : placeInfo) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const SimFood* SimCity::Food(const std::string& key) const {
    for (const SimFood& f : foods) {
        if (f.key == key) return &f;
    }
    return nullptr;
}

const SimGood* SimCity::Good(const std::string& key) const {
    for (const SimGood& g : goods) {
        if (g.key == key) return &g;
    }
    return nullptr;
}

// Identical ends give 0 before any lookup; an id missing from places gives -1. Road minutes must
// not be negative, or the search could settle a place too early.
int SimCity::RouteMinutes(const std::string& from, const std::string& to, bool taxi) const {
    if (from == to) return 0;
    // Dijkstra over a dozen places: a plain scan is enough.
    const std::size_t n = places.size();
    const auto index = [&](const std::string& id) {
        return static_cast<std::size_t>(std::find(places.begin(), places.end(), id) - places.begin());
    };
    const std::size_t start = index(from), goal = index(to);
    if (start >= n || goal >= n) return -1;
    constexpr int kFar = std::numeric_limits<int>::max();
    std::vector<int> best(n, kFar);
    std::vector<bool> done(n, false);
    best[start] = 0;
    for (;;) {
        std::size_t at = n;
        for (std::size_t i = 0; i < n; ++i) {
            // Unreached places are passed over, which also keeps the sum below from overflowing on
            // kFar.
            if (!done[i] && best[i] != kFar && (at == n || best[i] < best[at])) at = i;
        }
        // Nothing reachable is left to settle, so no road of this kind leads to the goal.
        if (at == n) return -1;
        // The nearest unsettled place is final once picked. With A-B 10, B-C 5 and A-C 20, C first
        // stands at 20, drops to 15 when B is settled, and is returned as 15.
        if (at == goal) return best[at];
        done[at] = true;
        for (const SimRoad& r : roads) {
            if (!(taxi ? r.car : r.walk)) continue;
            const std::size_t a = index(r.from), b = index(r.to);
            // Roads run both ways, so either end may be the current place. The value n marks a
            // road that does not touch it; an end that is not a known place also indexes to n, and
            // both are skipped.
            const std::size_t other = a == at ? b : (b == at ? a : n);
            if (other >= n) continue;
            best[other] = std::min(best[other], best[at] + r.minutes);
        }
    }
}

float SimCity::AirAt(int m, int weather, const SimPlace* place, const SimCard* card) const {
    float basic = 0.0f, max = 0.0f;
    // Cooling removes only the weather's offsets; the day curve and the offsets of the place and
    // card still count.
    const bool cooled = (place && place->airConditioned) || (card && card->airConditioned);
    if (!cooled) {
        // The weather's offsets, as the forecast shows them: sunny, cloudy, overcast, rain.
        static constexpr float kBasic[] = {4.0f, 2.0f, 4.0f, -2.0f};
        static constexpr float kMax[] = {0.0f, -2.0f, -6.0f, -4.0f};
        // A weather number outside the table adds nothing instead of reading past its end.
        if (weather >= 0 && weather < 4) {
            basic += kBasic[weather];
            max += kMax[weather];
        }
    }
    if (place) {
        basic += place->plusBasic;
        max += place->plusMax;
    }
    if (card) {
        basic += card->plusBasic;
        max += card->plusMax;
    }
    // The game's day curve: a bell around 14:00 over a 24-hour period.
    const float h = static_cast<float>(m % (24 * 60)) / 60.0f;
    // Shifts the clock so that 14:00 lands on 12, the middle of the period. fmod keeps the sign of
    // a negative value, so 01:00 gives -1 and needs the 24 added to become 23.
    float x = std::fmod(12.0f - 14.0f + h, 24.0f);
    if (x < 0.0f) x += 24.0f;
    const float z = (x - 12.0f) / (2.0f * 1.4f * 1.4f);
    // At 14:00 z is 0 and the bell is at its full 1: with base 18 and sunny weather on the street,
    // 18 + 4 + 12 = 34. By 20:00 the bell has fallen to about 0.31, giving roughly 25.7.
    return basicHotness + basic + (12.0f + max) * std::exp(-0.5f * z * z);
}

int SimCity::TripMinutes(const std::string& from, const std::string& to, bool taxi) const {
    const int route = RouteMinutes(from, to, taxi);
    // The -1 for no route is passed on undivided, since dividing it by a speed above 1 would
    // truncate to 0 and read as already there. A 50-minute route at speed 3 takes 16 minutes.
    return route < 0 || !taxi ? route : static_cast<int>(static_cast<float>(route) / taxiSpeed);
}

}  // namespace sim
