/*
 * Wraps one GLFW window and its OpenGL ES 2 context, and turns GLFW's C callbacks into the
 * object's std::function hooks. Open stores the object's address in the GLFW window and the static
 * callbacks fetch it back through Owner, so the hooks run inside PollEvents, WaitEvents or another
 * GLFW call that raises an event. Mouse positions go through ToPixels before they are handed out.
 * A null window_ means closed: sizes then read 0 × 0 and requests on the window do nothing.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#include <algorithm>
#include <cstdio>

#include <GLFW/glfw3.h>

namespace engine {

namespace {

// GLFW is initialised once for the process; windows come and go within it (a window test
// opens several in turn).
std::string& LastGlfwError() {
    // GLFW's calls return only a failure value and give the reason to the error callback, so the
    // text waits here until InitGlfw or Open builds its message.
    static std::string error;
    return error;
}

void OnGlfwError(int code, const char* description) {
    LastGlfwError() = description ? description : ("GLFW error " + std::to_string(code));
}

bool InitGlfw(std::string& error) {
    static bool initialised = false;
    if (initialised) return true;
    // Installed before glfwInit, which GLFW permits, so that a failed start leaves its reason too.
    glfwSetErrorCallback(OnGlfwError);
    if (glfwInit() != GLFW_TRUE) {
        error = "cannot open a display (" + LastGlfwError() + ")";
        return false;
    }
    // Set only on success: after a failure the next Open tries again.
    initialised = true;
    return true;
}

DesktopWindow* Owner(GLFWwindow* w) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
}

}  // namespace

DesktopWindow::~DesktopWindow() { Close(); }

// Starts from the width and falls back to the height when 16:9 would be too tall. A 1920 × 1040
// area gives 1536 × 864; 864 exceeds 832 (four fifths of 1040), so the result is 1479 × 832. The
// lower bounds of 16 and 9 keep an empty area from producing a zero size.
PixelSize DesktopWindow::DefaultSize(int workAreaWidth, int workAreaHeight) {
    const int aw = std::max(workAreaWidth, 16);
    const int ah = std::max(workAreaHeight, 9);
    int w = aw * 4 / 5;
    int h = w * 9 / 16;
    if (h > ah * 4 / 5) {
        h = ah * 4 / 5;
        w = h * 16 / 9;
    }
    return {std::min(w, aw), std::min(h, ah)};
}

bool DesktopWindow::Open(const WindowSettings& settings, std::string& error) {
    // Reopening replaces the old window; if GLFW or the new window then fails, the object stays
    // closed.
    Close();
    if (!InitGlfw(error)) return false;

    // GLFW keeps hints from one window to the next, so each Open starts from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, settings.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_FOCUS_ON_SHOW, GLFW_TRUE);

    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    int areaX = 0, areaY = 0, areaW = 1920, areaH = 1080;
    if (monitor) glfwGetMonitorWorkarea(monitor, &areaX, &areaY, &areaW, &areaH);
    PixelSize size{settings.width, settings.height};
    // One missing dimension discards the other as well: 1280 × 0 gives the default size, not a
    // width of 1280.
    if (size.width <= 0 || size.height <= 0) size = DefaultSize(areaW, areaH);

    // Cleared so that the message below cannot quote an error from an earlier call.
    LastGlfwError().clear();
    window_ = glfwCreateWindow(size.width, size.height, settings.title.c_str(), nullptr, nullptr);
    if (!window_) {
        error = "cannot create an OpenGL ES 2 window (" + LastGlfwError() + ")";
        return false;
    }
    // The callbacks depend on this address; it stays valid because the class cannot be copied and
    // the destructor closes the window.
    glfwSetWindowUserPointer(window_, this);
    // Centres in the work area: a 1536 wide window in 1920 starts 192 in. A window larger than the
    // area starts at its corner, so the title bar is not pushed off the top or left.
    if (settings.visible && monitor) {
        glfwSetWindowPos(window_, areaX + std::max(0, (areaW - size.width) / 2),
                         areaY + std::max(0, (areaH - size.height) / 2));
    }
    glfwSetWindowSizeLimits(window_, 320, 180, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwMakeContextCurrent(window_);
    vsync_ = settings.vsync;
    // The interval applies to the current context, so this must follow glfwMakeContextCurrent.
    glfwSwapInterval(vsync_ ? 1 : 0);

    glfwSetKeyCallback(window_, OnKey);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetCursorPosCallback(window_, OnCursor);
    glfwSetScrollCallback(window_, OnScroll);
    glfwSetWindowRefreshCallback(window_, OnRefresh);
    glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);

    fullscreen_ = false;
    if (settings.fullscreen) SetFullscreen(true);
    return true;
}

void DesktopWindow::Close() {
    if (!window_) return;
    // Releases the context only if it is this window's; another window's context stays current.
    if (glfwGetCurrentContext() == window_) glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(window_);
    window_ = nullptr;
    fullscreen_ = false;
}

bool DesktopWindow::ShouldClose() const { return !window_ || glfwWindowShouldClose(window_); }

void DesktopWindow::RequestClose() {
    if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void DesktopWindow::PollEvents() { glfwPollEvents(); }

void DesktopWindow::WaitEvents(double timeoutSeconds) {
    // A frame already due gives zero or less, which must not sleep; GLFW also rejects a negative
    // timeout.
    if (timeoutSeconds > 0.0) glfwWaitEventsTimeout(timeoutSeconds);
    else glfwPollEvents();
}

void DesktopWindow::SwapBuffers() {
    if (window_) glfwSwapBuffers(window_);
}

void DesktopWindow::MakeCurrent() {
    if (window_) glfwMakeContextCurrent(window_);
}

PixelSize DesktopWindow::FramebufferSize() const {
    PixelSize s;
    if (window_) glfwGetFramebufferSize(window_, &s.width, &s.height);
    return s;
}

PixelSize DesktopWindow::WindowSize() const {
    PixelSize s;
    if (window_) glfwGetWindowSize(window_, &s.width, &s.height);
    return s;
}

double DesktopWindow::Time() { return glfwGetTime(); }

GLFWmonitor* DesktopWindow::MonitorOfWindow() const {
    // The monitor that holds the window's centre, so full screen happens where the player
    // is looking.
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    if (!window_ || count <= 0) return glfwGetPrimaryMonitor();
    int x = 0, y = 0, w = 0, h = 0;
    glfwGetWindowPos(window_, &x, &y);
    glfwGetWindowSize(window_, &w, &h);
    const int cx = x + w / 2, cy = y + h / 2;
    for (int i = 0; i < count; ++i) {
        int mx = 0, my = 0;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        // Right and bottom edges are exclusive, so a centre at x = 1920 between two 1920 wide
        // monitors belongs to the right one only.
        if (mode && cx >= mx && cy >= my && cx < mx + mode->width && cy < my + mode->height) {
            return monitors[i];
        }
    }
    return glfwGetPrimaryMonitor();
}

void DesktopWindow::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    if (fullscreen) {
        GLFWmonitor* monitor = MonitorOfWindow();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // Without a video mode the window stays as it was and fullscreen_ keeps its value.
        if (!mode) return;
        // Read before the switch, since afterwards GLFW reports the full-screen geometry.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        // The minimum matches the size limits set in Open.
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_,
                             std::max(windowedWidth_, 320), std::max(windowedHeight_, 180), 0);
    }
    fullscreen_ = fullscreen;
    // Some drivers drop the swap interval when the surface changes.
    glfwSwapInterval(vsync_ ? 1 : 0);
    if (onRefresh) onRefresh();
}

// The scale is worked out anew for each event, so it follows a resize or a move to another screen.
// With a 2560 wide framebuffer on a 1280 wide window, x = 100 becomes 200. A window of zero size
// uses a scale of 1 instead of dividing by zero.
Vector2 DesktopWindow::ToPixels(double x, double y) const {
    const PixelSize fb = FramebufferSize();
    const PixelSize win = WindowSize();
    const double sx = win.width > 0 ? static_cast<double>(fb.width) / win.width : 1.0;
    const double sy = win.height > 0 ? static_cast<double>(fb.height) / win.height : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>(y * sy)};
}

Vector2 DesktopWindow::CursorPixels() const {
    double x = 0, y = 0;
    if (window_) glfwGetCursorPos(window_, &x, &y);
    return ToPixels(x, y);
}

void DesktopWindow::OnKey(GLFWwindow* w, int key, int /*scancode*/, int action, int mods) {
    DesktopWindow* self = Owner(w);
    // Key repeats are dropped along with releases, so holding F11 switches once.
    if (!self || action != GLFW_PRESS) return;
    if (key == GLFW_KEY_F11 ||
        ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && (mods & GLFW_MOD_ALT))) {
        self->ToggleFullscreen();
    } else if (key == GLFW_KEY_ESCAPE) {
        if (self->onBack) self->onBack();
    }
}

void DesktopWindow::OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
    DesktopWindow* self = Owner(w);
    if (!self || !self->onMouseButton || (action != GLFW_PRESS && action != GLFW_RELEASE)) return;
    // GLFW passes no position with a button event, so the cursor is asked for it.
    self->onMouseButton(self->CursorPixels(), button, action == GLFW_PRESS);
}

void DesktopWindow::OnCursor(GLFWwindow* w, double x, double y) {
    DesktopWindow* self = Owner(w);
    if (self && self->onMouseMove) self->onMouseMove(self->ToPixels(x, y));
}

void DesktopWindow::OnScroll(GLFWwindow* w, double /*dx*/, double dy) {
    DesktopWindow* self = Owner(w);
    // Purely horizontal scrolling has dy = 0 and is not reported.
    if (self && self->onWheel && dy != 0.0) self->onWheel(self->CursorPixels(), static_cast<float>(dy));
}

void DesktopWindow::OnRefresh(GLFWwindow* w) {
    DesktopWindow* self = Owner(w);
    if (self && self->onRefresh) self->onRefresh();
}

void DesktopWindow::OnFramebufferSize(GLFWwindow* w, int /*width*/, int /*height*/) {
    DesktopWindow* self = Owner(w);
    // The new size is not passed on; whoever redraws reads FramebufferSize.
    if (self && self->onRefresh) self->onRefresh();
}

}  // namespace engine
