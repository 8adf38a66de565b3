// engine/platform/desktop/DesktopHost.h — runs a scene director in a desktop window, or
// renders it offscreen into a PNG.
//
// Each frame: poll input (queued on the scene's EventSystem), director.Tick(dt) with dt
// the real time since the last frame but never more than 0.1 s (a stall or a dragged
// window must not make the game clock jump), then draw the current scene. The screen's
// size reaches the game through the device facts (before the first scene is built, so it
// picks its layout from the real window) and the main camera's screenSize (every frame,
// so a resize re-runs the camera fit). A frame whose picture did not change is not drawn
// again; the loop then sleeps until the next frame is due or input arrives.
//
// The two entry points below are what the program's main calls.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

class SceneDirector;

struct DesktopOptions {
    WindowSettings window;
    // The scene to build once the window is open (empty: the director already has one).
    std::string firstScene;
    // The sprite atlas folder (empty: the shipped assets' sprites).
    std::string spritesDirectory;
    // Esc: the game's back action (the shared quit button). Returns false when there is
    // nothing left to go back from, which closes the window; unset, Esc closes it.
    std::function<bool(SceneDirector&)> onBack;
    // Called once a frame after the tick; returning true closes the window (the game's
    // own quit).
    std::function<bool(SceneDirector&)> quitRequested;
    // The player is leaving: called once when the loop ends (the window closed, Esc at
    // the top, the game's own quit), before Run returns, while the scene is still there.
    std::function<void(SceneDirector&)> onLeave;
    // Prints frames per second, draw calls and vertices to standard error once a second.
    bool printStats = false;
};

struct ScreenshotOptions {
    std::string outputPath = "screenshot.png";
    int width = 1920;
    int height = 1080;
    // Frames of fixed length run before the picture is taken (0: draw the scene as it is).
    int frames = 1;
    float dt = 1.0f / 60.0f;
    std::string firstScene;
    std::string spritesDirectory;
    // Runs once the scene is built and the screen size is known, before the frames: a
    // driver script feeds its commands here. Returning false abandons the screenshot.
    std::function<bool(SceneDirector&)> beforeFrames;
    // Filled with the last frame's cost when not null.
    RenderStats* stats = nullptr;
};

// Opens the window and runs until it is closed. Returns the process exit code: 0, or 1
// when no window could be opened (the reason is printed).
int RunDesktop(const DesktopOptions& options, SceneDirector& director);
// Renders offscreen and writes the PNG. Returns 0, or 1 with the reason printed (no
// display, a size the GPU refuses, an unwritable file, the hook gave up).
int RenderScreenshot(const ScreenshotOptions& options, SceneDirector& director);

class DesktopHost {
public:
    explicit DesktopHost(SceneDirector& director) : director_(director) {}
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    ~DesktopHost();

    // Opens the window (hidden for offscreen work) and the renderer. False with `error`.
    bool Open(const WindowSettings& window, const std::string& spritesDirectory, std::string& error);
    void Close();

    int Run(const DesktopOptions& options);
    bool Screenshot(const ScreenshotOptions& options, std::string& error);

    // Tells the device facts, camera and screen canvases the size of the picture.
    void ApplyScreenSize(int width, int height);
    // Routes the window's mouse to the current scene's EventSystem and Esc to onBack (see
    // DesktopOptions); Run does this itself.
    void ConnectInput(std::function<bool(SceneDirector&)> onBack);

    DesktopWindow& window() { return window_; }
    SceneRenderer& renderer() { return renderer_; }
    const RenderStats& stats() const { return renderer_.stats(); }

private:
    SceneDirector& director_;
    DesktopWindow window_;
    SceneRenderer renderer_;
    PixelSize lastSize_;
};

}  // namespace engine
