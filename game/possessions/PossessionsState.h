// game/possessions/PossessionsState.h — the driver's view of the possessions: every item
// with its state (and, while listed, its drawn price and sale time), the rent and the
// home level.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace game {

void PossessionsState(engine::Scene& scene, nlohmann::json& s);

}  // namespace game
