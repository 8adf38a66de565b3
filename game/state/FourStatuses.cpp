/*
 * Writes and reads the four quantities as a flat JSON object whose keys must match on both sides
 * for a stored record to load.
 */
#include "game/state/FourStatuses.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

namespace game {

void to_json(nlohmann::json& j, const FourStatuses& s) {
    // Shortest digits, so 234.6f is stored as 234.6 and not as 234.60000610351562.
    using engine::JsonWriter;
    j = nlohmann::json{{"Money", JsonWriter::Number(s.Money)},
                       {"Hotness", JsonWriter::Number(s.Hotness)},
                       {"Energy", JsonWriter::Number(s.Energy)},
                       {"Water", JsonWriter::Number(s.Water)}};
}

// Each key is read separately, so a record without Water still fills the other three.
void from_json(const nlohmann::json& j, FourStatuses& s) {
    engine::JsonReader r(j);
    r.Read("Money", s.Money);
    r.Read("Hotness", s.Hotness);
    r.Read("Energy", s.Energy);
    r.Read("Water", s.Water);
}

}  // namespace game
