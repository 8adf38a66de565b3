// engine/platform/web/WebHost.h — the game in a browser page: the canvas, the frame loop,
// pointer input, sound unlocking and the page's debug hook.
//
// The page (web/index.html) provides a canvas with the id "canvas" that fills the window.
// The host keeps the canvas's drawing buffer at its CSS size times devicePixelRatio, so
// the picture is crisp on high-DPI phones, and draws one frame per animation frame with
// the same SceneRenderer the desktop uses (WebGL 1 is GLES 2 with a browser around it).
//
// Input. Mouse and touch both become the interface's single pointer: the mouse, or the
// first finger down (later fingers are ignored until it lifts). Presses start on the
// canvas; moves and releases are followed over the whole window so a drag that leaves the
// canvas still ends. The wheel scrolls; Esc does what the shared quit button does.
//
// Sound. Browsers keep audio suspended until the visitor interacts with the page, so
// every press and key resumes the sound device until it runs.
//
// The page may override the seed and the device profile for tests and for trying the
// phone layout on a computer: index.html?seed=7&device=web-phone.
//
// Debug hook. The page's Module.heatwave(command) runs one headless-driver command line
// against the live game and returns its JSON answer. The host adds two commands of its own:
//   where PATH   the node's rectangle on the page in CSS pixels: {"ok":true,"x":,"y":,
//                "width":,"height":,"centerX":,"centerY":} — where a test clicks to tap it.
//   device       the device facts in force: {"ok":true,"webBuild":,"reportsHandheld":,
//                "operatingSystem":,"screenWidth":,"screenHeight":,
//                "safeArea":{"top":,"right":,"bottom":,"left":}} (canvas pixels).
//
// Leaving. The page calls Module.heatwaveLeave() when it is hidden (another tab, the
// phone's home screen, after which a phone may discard it), reloaded or closed; the host
// hands that to the game's onLeave at once.
//
// Safe areas. The canvas fills the whole viewport, under a notch and rounded corners
// too (viewport-fit=cover); the page measures env(safe-area-inset-*) into
// Module.heatwaveSafeArea, and every frame the host hands them on, in canvas pixels, as
// the device facts' safeArea, which the game keeps its texts and controls out of.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class HeadlessDriver;
class Scene;
class SceneDirector;

struct WebGame {
    std::uint32_t seed = 1;
    // Registers the game's scenes; the host then loads firstScene.
    std::function<void(SceneDirector&)> registerScenes;
    std::string firstScene;
    // Wires the driver's state, tap and tree hooks to the game, as for the headless run.
    std::function<void(HeadlessDriver&)> connectDriver;
    // Esc: the game's back action (the shared quit button). A page cannot close itself,
    // so with nothing left to go back from Esc simply does nothing. Optional.
    std::function<void(Scene&)> onBack;
    // The player is leaving: the page's hide, pagehide and beforeunload handlers call
    // Module.heatwaveLeave(), which calls this at once, inside the handler, so what it
    // writes to localStorage is there before the page goes. Optional.
    std::function<void(SceneDirector&)> onLeave;
};

class WebHost {
public:
    // Starts the game in the page and hands the thread to the browser's frame loop.
    // Returns only when the page cannot run it (no WebGL, no renderer), with 1, after
    // telling the page why.
    static int Run(WebGame game);

    // The answer to a debug-hook command line, as JSON. Before the game is running, an
    // error answer.
    static std::string Command(std::string_view line);
    // The page is being hidden or left: raises WebGame::onLeave. Before the game is
    // running, nothing.
    static void Leave();
};

}  // namespace engine
