#include "sim/SimCity.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sim {

namespace {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false, true);
}

bool Flag(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

float Number(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}

}  // namespace

SimCity SimCity::Load(const std::string& dir) {
    SimCity city;
    const nlohmann::json map = ReadJson(dir + "/map.json");
    if (map.is_object() && map.contains("places") && map["places"].is_array()) {
        for (const auto& p : map["places"]) {
            if (p.is_object() && p.contains("id") && p["id"].is_string()) city.places.push_back(p["id"].get<std::string>());
        }
        if (map.contains("start") && map["start"].is_string()) city.home = map["start"].get<std::string>();
    }
    const nlohmann::json actions = ReadJson(dir + "/actions.json");
    if (!actions.is_object() || !actions.contains("actions") || !actions["actions"].is_array()) return city;
    for (const auto& a : actions["actions"]) {
        if (!a.is_object() || !a.contains("id") || !a["id"].is_string()) continue;
        SimCard c;
        c.id = a["id"].get<std::string>();
        if (a.contains("place") && a["place"].is_string()) c.place = a["place"].get<std::string>();
        if (a.contains("duration") && a["duration"].is_object()) {
            c.minutes = static_cast<int>(Number(a["duration"], "hours") * 60 + Number(a["duration"], "minutes"));
        }
        if (a.contains("change") && a["change"].is_object()) {
            c.money = Number(a["change"], "Money");
            c.hotness = Number(a["change"], "Hotness");
            c.energy = Number(a["change"], "Energy");
            c.water = Number(a["change"], "Water");
        }
        c.sleep = Flag(a, "sleep");
        // A street stall names its income's range: {"minMoney": .., "maxMoney": ..}.
        if (a.contains("stall") && a["stall"].is_object()) {
            c.stall = true;
            c.stallMoney = (Number(a["stall"], "minMoney") + Number(a["stall"], "maxMoney")) / 2.0f;
        }
        city.cards.push_back(c);
    }
    return city;
}

const SimCard* SimCity::Find(const std::string& id) const {
    for (const SimCard& c : cards) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

}  // namespace sim
