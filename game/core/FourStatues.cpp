/*
 * Stores the four values as a JSON object and reads them back by the same member names.
 */
#include "game/core/FourStatues.h"

#include <nlohmann/json.hpp>

#include "game/core/JsonField.h"

namespace game {

// A value that is not finite is written as 0.
void to_json(nlohmann::json& j, const FourStatues& s) {
    using json_field::WriteFloat;
    j = nlohmann::json{{"Money", WriteFloat(s.Money)},
                       {"Hotness", WriteFloat(s.Hotness)},
                       {"Energy", WriteFloat(s.Energy)},
                       {"Water", WriteFloat(s.Water)}};
}

// Each member is read alone: an unusable one leaves its field of s unchanged.
void from_json(const nlohmann::json& j, FourStatues& s) {
    json_field::ReadFloat(j, "Money", s.Money);
    json_field::ReadFloat(j, "Hotness", s.Hotness);
    json_field::ReadFloat(j, "Energy", s.Energy);
    json_field::ReadFloat(j, "Water", s.Water);
}

}  // namespace game
