// engine/platform/desktop/DesktopWindow.h — the game's window on a desktop: GLFW with an
// OpenGL ES 2 context made through EGL.
//
// EGL rather than GLX because Mesa offers GLES 2 through it everywhere, including a bare
// Xvfb with the llvmpipe software rasteriser, which is how screenshots and window tests
// run on a build machine.
//
// Pointer positions handed to the callbacks are screen pixels as the interface toolkit
// means them (origin top-left, y down) in framebuffer pixels: on a high-DPI screen the
// window system's coordinates are scaled by framebuffer size / window size.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

struct GLFWwindow;
struct GLFWmonitor;

namespace engine {

struct WindowSettings {
    std::string title = "热浪 Heatwave";
    // 0 × 0: about 80 % of the primary monitor's work area at 16:9.
    int width = 0;
    int height = 0;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // Opens the window and makes its GLES 2 context current. False with `error` saying
    // why (no display, no GLES 2 driver).
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    bool ShouldClose() const;
    void RequestClose();
    void PollEvents();
    // Sleeps until an input event or the timeout; an idle frame waits here.
    void WaitEvents(double timeoutSeconds);
    void SwapBuffers();
    void MakeCurrent();

    PixelSize FramebufferSize() const;
    PixelSize WindowSize() const;
    bool IsFullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    // Seconds since GLFW started.
    static double Time();

    // The window size for a work area: 80 % of it at 16:9, never larger than it.
    static PixelSize DefaultSize(int workAreaWidth, int workAreaHeight);

    // Input and window events; any may be left empty.
    std::function<void()> onBack;  // Esc
    std::function<void(Vector2 pixel, int button, bool pressed)> onMouseButton;
    std::function<void(Vector2 pixel)> onMouseMove;
    std::function<void(Vector2 pixel, float notches)> onWheel;  // positive: turned away (up)
    std::function<void()> onRefresh;  // the picture must be drawn again (exposed, resized)

private:
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnScroll(GLFWwindow* w, double dx, double dy);
    static void OnRefresh(GLFWwindow* w);
    static void OnFramebufferSize(GLFWwindow* w, int width, int height);

    Vector2 ToPixels(double x, double y) const;
    Vector2 CursorPixels() const;
    GLFWmonitor* MonitorOfWindow() const;

    GLFWwindow* window_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = true;
    // Where the window was before going full screen, to return there.
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace engine
