// game/scene/GameScene.h — builds the loader scene and the game scene from content/.
//
// The game scene is built in three phases (see GameParts.h): every part, then the
// wiring between them, then the placing for the screen's shape. Each phase walks the
// scene's one list of subsystem entries (Subsystem.h, Entries()), as do the save
// record's sections and the driver's state. The layout is one
// decision (ScreenLayout) handed to every builder; the placing phase is kept on the
// scene (GameLayout) and runs again when the layout changes.
//
// Landscape (desktop, a browser on a computer, a sideways phone) puts the phone on the
// right of the world plane with the play area to its left and the health page beside
// it; portrait (a phone held upright) centres the camera on the phone, which then fills
// the screen, with the travel panel inside it.
//
// World plane (world units; see kPixelsPerWorldUnit): the phone is 36 units high with
// the 9 : 19.5 shape of a phone screen, centred at x = 20.5. The camera fit is
// CameraFit's.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace game {

struct GameParts;
struct RecordSection;
struct Subsystem;

class GameScene {
public:
    static constexpr const char* kName = "GameScene";
    static constexpr const char* kLoaderName = "LoaderScene";

    static constexpr float kPhoneX = 20.5f;
    static constexpr float kPhoneHeight = 36.0f;
    static constexpr float kPhoneWidth = kPhoneHeight * 9.0f / 19.5f;

    // The phone's shared quit button, which Esc presses.
    static constexpr const char* kQuitButtonPath = "Phone/Screen/QuitButton";

    static void BuildLoader(engine::Scene& scene);
    static void Build(engine::Scene& scene);

    // The placing phase: puts the built parts where parts.layout wants them (camera,
    // the phone's look, the apps band, the phone body, the travel panel's and the health
    // page's homes). Running it again with the same layout changes nothing.
    static void Place(GameParts& parts);

    // The scene's subsystems, in the order every phase walks them.
    static std::span<const Subsystem* const> Entries();
    // The save manager's record sections from the entries, reading the parts at `parts`
    // (which must outlive them: the scene's GameLayout keeps them).
    static std::vector<RecordSection> RecordSections(GameParts& parts);
    // The game's members of the driver's `state`, entry by entry.
    static void State(engine::Scene& scene, nlohmann::json& state);

    // Problems found in content/ while building the last scene (also sent to stderr).
    static const std::vector<std::string>& ContentProblems();
};

}  // namespace game
