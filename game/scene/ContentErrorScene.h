// game/scene/ContentErrorScene.h — the plain page a program shows instead of the game when
// its content breaks the rules (ContentCheck): a heading and the report, nothing behind
// them, in the window and in the browser alike.
#pragma once

#include <string>

namespace engine {
class Scene;
class SceneDirector;
}  // namespace engine

namespace game {

class ContentErrorScene {
public:
    static constexpr const char* kName = "ContentErrorScene";
    // The page's node paths, for the driver and the tests.
    static constexpr const char* kReportPath = "ContentError/Page/Report";

    // Registers the page with the director, showing `report` (ContentCheck::Report).
    static void Register(engine::SceneDirector& director, std::string report);
    static void Build(engine::Scene& scene, const std::string& report);
};

}  // namespace game
