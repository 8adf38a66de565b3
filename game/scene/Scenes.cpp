#include "game/scene/Scenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"

namespace game {

void RegisterScenes(engine::SceneDirector& director) {
    director.Register(kFirstScene, [](engine::Scene& scene) { scene.LoadScene("GameScene"); });
    director.Register("GameScene", [](engine::Scene&) {});
}

void ConnectDriver(engine::HeadlessDriver& driver) {
    driver.extendState = [](engine::Scene&, nlohmann::json&) {};
}

}  // namespace game
