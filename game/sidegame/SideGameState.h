// game/sidegame/SideGameState.h — the side game's part of the headless driver's state.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace game {

// stones, signedToday, monthCard, firstCharge, stamina, layer, collection, backImageId,
// and how the draw and the runs stand (sideGame).
void SideGameState(engine::Scene& scene, nlohmann::json& s);

}  // namespace game
