/*
 * Drives a SceneDirector through a window and a renderer, either live or for one offscreen
 * picture. Both entry points build a DesktopHost on the stack, open it and turn a failure into a
 * printed reason and exit code 1. The live loop and the screenshot path share ApplyScreenSize,
 * which has to run again after anything that may have replaced the scene, because a new scene has
 * not been told its size. Input callbacks and drawing ask the director for the current scene each
 * time instead of keeping a pointer.
 */
#include "engine/platform/desktop/DesktopHost.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <GLFW/glfw3.h>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Caps live and screenshot frames alike: after a 2 s stall the game advances by 0.1 s and the
// other 1.9 s are dropped.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kIdleFrameSeconds = 1.0 / 60.0;

// Looked up afresh for every event, since a load destroys the old scene and a kept pointer would
// dangle. Null when there is no scene, and callers then drop the event.
EventSystem* InputOf(SceneDirector& director) {
    Scene* scene = director.current();
    return scene ? EventSystem::Of(*scene) : nullptr;
}

}  // namespace

int RunDesktop(const DesktopOptions& options, SceneDirector& director) {
    DesktopHost host(director);
    std::string error;
    if (!host.Open(options.window, options.spritesDirectory, error)) {
        std::fprintf(stderr, "heatwave: %s\n", error.c_str());
        return 1;
    }
    return host.Run(options);
}

int RenderScreenshot(const ScreenshotOptions& options, SceneDirector& director) {
    DesktopHost host(director);
    std::string error;
    WindowSettings hidden;
    hidden.visible = false;
    hidden.resizable = false;
    hidden.vsync = false;
    // The window only carries the context; the picture is drawn offscreen at full size.
    hidden.width = 64;
    hidden.height = 64;
    // Short-circuiting keeps Screenshot from running without an open context; whichever step fails
    // leaves its reason in the shared error string.
    if (!host.Open(hidden, options.spritesDirectory, error) || !host.Screenshot(options, error)) {
        std::fprintf(stderr, "heatwave: screenshot failed: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

DesktopHost::~DesktopHost() { Close(); }

bool DesktopHost::Open(const WindowSettings& window, const std::string& spritesDirectory,
                       std::string& error) {
    // Reopening an open host first releases the old renderer and window; on a closed one this does
    // nothing.
    Close();
    if (!window_.Open(window, error)) return false;
    renderer_.SetSpritesDirectory(spritesDirectory);
    if (!renderer_.Init(error)) {
        error = "the interface shader does not build: " + error;
        window_.Close();
        return false;
    }
    return true;
}

void DesktopHost::Close() {
    if (!window_.IsOpen()) return;
    window_.MakeCurrent();
    renderer_.Shutdown();  // GL objects go while their context is still there
    window_.Close();
}

// Sizes are raised to at least 1, so a minimised window reporting 0 × 0 reaches the game as 1 × 1.
// Device facts are set only when they differ, but the scene is told on every call, as it may be
// newer than the last change.
void DesktopHost::ApplyScreenSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const DeviceFacts& now = Device::Current();
    if (now.screenWidth != width || now.screenHeight != height) {
        DeviceFacts facts = now;
        facts.screenWidth = width;
        facts.screenHeight = height;
        Device::Set(facts);
    }
    if (Scene* scene = director_.current()) SceneRenderer::SetScreenSize(*scene, width, height);
}

void DesktopHost::ConnectInput(std::function<bool(SceneDirector&)> onBack) {
    // The callbacks capture this, which holds because the host owns the window and cannot be
    // copied. An unset back action and one returning false both end in RequestClose.
    window_.onBack = [this, back = std::move(onBack)] {
        if (!back || !back(director_)) window_.RequestClose();
    };
    // The game is played with the primary button; the others do nothing.
    window_.onMouseButton = [this](Vector2 pixel, int button, bool pressed) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        if (EventSystem* input = InputOf(director_)) {
            if (pressed) input->PointerDown(pixel);
            else input->PointerUp(pixel);
        }
    };
    window_.onMouseMove = [this](Vector2 pixel) {
        if (EventSystem* input = InputOf(director_)) input->PointerMove(pixel);
    };
    window_.onWheel = [this](Vector2 pixel, float notches) {
        if (EventSystem* input = InputOf(director_)) input->Wheel(pixel, notches);
    };
    window_.onRefresh = [this] { renderer_.Invalidate(); };
}

int DesktopHost::Run(const DesktopOptions& options) {
    ConnectInput(options.onBack);
    PixelSize size = window_.FramebufferSize();
    ApplyScreenSize(size.width, size.height);
    // A scene the director already holds takes precedence, and firstScene is then ignored.
    if (!options.firstScene.empty() && !director_.current() && !director_.Load(options.firstScene)) {
        std::fprintf(stderr, "heatwave: no scene named %s\n", options.firstScene.c_str());
        return 1;
    }

    double last = DesktopWindow::Time();
    double statsSince = last;
    int statsFrames = 0, statsDrawn = 0;
    while (!window_.ShouldClose()) {
        window_.PollEvents();
        const double now = DesktopWindow::Time();
        const float dt = static_cast<float>(std::clamp(now - last, 0.0, kMaxFrameSeconds));
        last = now;

        size = window_.FramebufferSize();
        ApplyScreenSize(size.width, size.height);
        director_.Tick(dt);
        // Breaking here skips the drawing of this last frame but still reaches onLeave below.
        if (options.quitRequested && options.quitRequested(director_)) break;
        ApplyScreenSize(size.width, size.height);  // a scene built this frame learns it too

        const RenderStats* stats = nullptr;
        if (size.width > 0 && size.height > 0) {  // minimised: nothing to draw
            // lastSize_ starts at 0 × 0, so the first drawable frame always invalidates. It is
            // left alone while minimised, so restoring at the same size does not invalidate here.
            if (!(size == lastSize_)) renderer_.Invalidate();
            lastSize_ = size;
            if (Scene* scene = director_.current()) {
                stats = &renderer_.Render(*scene, size.width, size.height, true);
            }
        }
        if (stats && !stats->reused) {
            window_.SwapBuffers();  // waits for the display's refresh with vsync
            ++statsDrawn;
        } else {
            // Nothing new to show: sleep until the next frame is due or input arrives.
            const double spent = DesktopWindow::Time() - now;
            // If 5 ms of the frame are spent, this waits about 11.7 ms; if 20 ms are spent the
            // remainder is negative and the 1 ms floor applies.
            window_.WaitEvents(std::max(0.001, kIdleFrameSeconds - spent));
        }

        ++statsFrames;
        // The frame counts cover the time since the last printed line, while draw calls, vertices
        // and batches are the renderer's current figures.
        if (options.printStats && now - statsSince >= 1.0) {
            const RenderStats& s = renderer_.stats();
            std::fprintf(stderr,
                         "heatwave: %d frames/s (%d drawn), %d draw calls, %lld vertices, %d batches\n",
                         statsFrames, statsDrawn, s.drawCalls, static_cast<long long>(s.vertices),
                         s.batches);
            statsSince = now;
            statsFrames = statsDrawn = 0;
        }
    }
    if (options.onLeave) options.onLeave(director_);
    return 0;
}

bool DesktopHost::Screenshot(const ScreenshotOptions& options, std::string& error) {
    int w = options.width, h = options.height;
    RenderTarget target;
    // Created before any scene is loaded, so a refused size fails before the game is built.
    if (!target.Create(w, h, error)) return false;
    ApplyScreenSize(w, h);
    if (!options.firstScene.empty() && !director_.current() && !director_.Load(options.firstScene)) {
        error = "no scene named " + options.firstScene;
        return false;
    }
    // The first call could only set device facts if no scene existed yet; this one reaches the
    // scene just loaded, before the script runs.
    ApplyScreenSize(w, h);
    if (options.beforeFrames && !options.beforeFrames(director_)) {
        error = "the script before the picture did not finish";
        return false;
    }
    // A script that resized the screen (the driver's `resize`: a phone turned) is pictured
    // at its last size.
    if (const DeviceFacts& now = Device::Current(); now.screenWidth != w || now.screenHeight != h) {
        w = now.screenWidth;
        h = now.screenHeight;
        if (!target.Create(w, h, error)) return false;
    }
    // Zero or a negative dt falls back to 1/60 s, and a large one is capped: 0.5 becomes 0.1.
    const float dt = options.dt > 0.0f ? std::min(options.dt, static_cast<float>(kMaxFrameSeconds))
                                       : 1.0f / 60.0f;
    for (int i = 0; i < options.frames; ++i) {
        // Repeated per frame because the previous Tick may have loaded another scene; the call
        // after the loop covers the last Tick.
        ApplyScreenSize(w, h);
        director_.Tick(dt);
    }
    ApplyScreenSize(w, h);
    Scene* scene = director_.current();
    if (!scene) {
        error = "there is no scene to draw";
        return false;
    }
    target.Bind();
    const RenderStats& stats = renderer_.Render(*scene, w, h, false);
    // Copied out because the renderer holding the figures is gone once RenderScreenshot returns.
    if (options.stats) *options.stats = stats;
    const std::vector<std::uint8_t> pixels = target.ReadPixels();
    RenderTarget::Unbind();
    return PngWriter::Write(options.outputPath, w, h, pixels, true, error);
}

}  // namespace engine
