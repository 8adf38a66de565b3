// game/scene/GameScene.h — builds the loader scene and the game scene from content/.
//
// The layout is decided once, when the scene is built, from the device facts and the
// screen's shape: landscape (desktop, a browser on a computer, a sideways phone) puts
// the phone on the right of the world plane with the play area to its left; portrait (a
// phone held upright) centres the camera on the phone, which then fills the screen.
//
// World plane (world units; see kPixelsPerWorldUnit): the phone is 36 units high with
// the 9 : 19.5 shape of a phone screen, centred at x = 20.5. The camera looks at
// x = 11.2 with orthographic size 19 in landscape, and at the phone with size 18 in
// portrait, where the phone's frame exactly fills a 9 : 19.5 screen.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class GameScene {
public:
    static constexpr const char* kName = "GameScene";
    static constexpr const char* kLoaderName = "LoaderScene";

    static constexpr float kPhoneX = 20.5f;
    static constexpr float kPhoneHeight = 36.0f;
    static constexpr float kPhoneWidth = kPhoneHeight * 9.0f / 19.5f;
    static constexpr float kLandscapeCameraX = 11.2f;
    static constexpr float kLandscapeCameraSize = 19.0f;
    static constexpr float kPortraitCameraSize = 18.0f;

    // The phone's shared quit button, which Esc presses.
    static constexpr const char* kQuitButtonPath = "Phone/Screen/QuitButton";

    static void BuildLoader(engine::Scene& scene);
    static void Build(engine::Scene& scene);

    // Problems found in content/ while building the last scene (also sent to stderr).
    static const std::vector<std::string>& ContentProblems();
};

}  // namespace game
