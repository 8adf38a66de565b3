#include "engine/platform/web/WebHost.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/DriverWords.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/web/BrowserFacts.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

constexpr double kSoundSliceSeconds = 0.004;

// clang-format off

// Copies a text of the page into `out` (room for `capacity` bytes with the closing zero)
// and returns its full UTF-8 length, or -1 when there is none. 0: the user agent;
// 1: the query parameter named by `name`.
EM_JS(int, heatwave_web_text, (int which, const char* name, char* out, int capacity), {
    var text = null;
    try {
        if (which === 0) {
            text = navigator.userAgent || "";
        } else {
            text = new URLSearchParams(location.search).get(UTF8ToString(name));
        }
    } catch (e) {
        text = null;
    }
    if (text === null) return -1;
    if (capacity > 0) stringToUTF8(text, out, capacity);
    return lengthBytesUTF8(text);
});

EM_JS(int, heatwave_web_coarse_pointer, (), {
    try {
        return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, heatwave_web_max_touch_points, (), {
    return (navigator.maxTouchPoints | 0);
});

EM_JS(double, heatwave_web_viewport_width, (), { return window.innerWidth || 0; });
EM_JS(double, heatwave_web_viewport_height, (), { return window.innerHeight || 0; });

// One safe-area inset in CSS pixels (0 top, 1 right, 2 bottom, 3 left), as index.html
// measures them from env(safe-area-inset-*) whenever the viewport changes.
EM_JS(double, heatwave_web_safe_area, (int side), {
    var insets = Module.heatwaveSafeArea;
    if (!insets) return 0;
    var value = [insets.top, insets.right, insets.bottom, insets.left][side];
    return typeof value === "number" ? value : 0;
});

// The canvas's top-left corner on the page, CSS pixels.
EM_JS(double, heatwave_web_canvas_left, (), {
    var c = Module.canvas || document.getElementById("canvas");
    return c ? c.getBoundingClientRect().left : 0;
});
EM_JS(double, heatwave_web_canvas_top, (), {
    var c = Module.canvas || document.getElementById("canvas");
    return c ? c.getBoundingClientRect().top : 0;
});

// Browsers start audio suspended and allow it to run only from inside a visitor's
// gesture. Every press, release and key resumes what is still suspended; the listeners go
// once every sound context runs. OpenAL's contexts are made by the game at start-up,
// before any gesture, which is why this keeps listening rather than acting once.
EM_JS(void, heatwave_web_install_audio_unlock, (), {
    var events = ["pointerdown", "pointerup", "touchstart", "touchend", "mousedown", "keydown"];
    function audioContexts() {
        var list = [];
        if (typeof AL !== "undefined" && AL && AL.contexts) {
            for (var id in AL.contexts) {
                var c = AL.contexts[id];
                if (c && c.audioCtx) list.push(c.audioCtx);
            }
        }
        return list;
    }
    function unlock() {
        var contexts = audioContexts();
        var waiting = contexts.length === 0;
        contexts.forEach(function (ctx) {
            if (ctx.state !== "running") {
                waiting = true;
                try { ctx.resume(); } catch (e) {}
            }
        });
        if (!waiting) {
            events.forEach(function (name) { document.removeEventListener(name, unlock, true); });
        }
    }
    events.forEach(function (name) { document.addEventListener(name, unlock, true); });

    // A hidden tab gets no frames, so the game stands still; its sound must too, or the
    // music and the cicadas play on behind another tab. What was running resumes when the
    // tab comes back (the page has had its gesture by then, so the browser allows it).
    var pausedByHiding = [];
    document.addEventListener("visibilitychange", function () {
        if (document.hidden) {
            audioContexts().forEach(function (ctx) {
                if (ctx.state === "running") {
                    pausedByHiding.push(ctx);
                    try { ctx.suspend(); } catch (e) {}
                }
            });
        } else {
            pausedByHiding.forEach(function (ctx) {
                try { ctx.resume(); } catch (e) {}
            });
            pausedByHiding = [];
        }
    });
});

EM_JS(void, heatwave_web_first_frame, (), {
    if (typeof Module.heatwaveFirstFrame === "function") Module.heatwaveFirstFrame();
});

EM_JS(void, heatwave_web_fail, (const char* message), {
    var text = UTF8ToString(message);
    console.error(text);
    if (typeof Module.heatwaveFail === "function") Module.heatwaveFail(text);
});

// clang-format on

std::string PageText(int which, const char* name = "") {
    const int length = heatwave_web_text(which, name, nullptr, 0);
    if (length < 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    heatwave_web_text(which, name, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data());
}

bool HasQuery(const char* name) { return heatwave_web_text(1, name, nullptr, 0) >= 0; }

std::string Dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ErrorAnswer(const std::string& message) { return Dump({{"ok", false}, {"error", message}}); }

// Drawing buffers larger than this on a side cost more memory than they give sharpness.
constexpr int kMaxCanvasSide = 4096;
constexpr const char* kCanvas = "#canvas";

// Everything the page keeps while the game runs; one per page, alive until it closes.
class WebPage {
public:
    explicit WebPage(WebGame game) : game_(std::move(game)), director_(game_.seed), driver_(director_) {}

    bool Start(std::string& error);
    std::string Command(std::string_view line);
    void Leave() {
        if (game_.onLeave) game_.onLeave(director_);
    }
    static void FrameThunk(void* self) { static_cast<WebPage*>(self)->Frame(); }

private:
    void Frame();
    void FollowCanvasSize();
    EventSystem* Events();
    // A position from a mouse or touch event (CSS pixels from the canvas's corner) in the
    // drawing buffer's pixels, which is what the interface calls screen pixels.
    Vector2 ToScreen(double cssX, double cssY) const;
    std::string Where(std::string_view path);
    static std::string DeviceAnswer();
    void RegisterInput();

    static EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* self);

    WebGame game_;
    SceneDirector director_;
    HeadlessDriver driver_;
    SceneRenderer renderer_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 0;   // drawing buffer, device pixels (0 until the first look at the canvas)
    int height_ = 0;
    double cssWidth_ = 1.0;
    double cssHeight_ = 1.0;
    double lastTime_ = 0.0;
    bool firstFrameShown_ = false;
    bool mousePressed_ = false;
    bool touchActive_ = false;
    int touchId_ = -1;
    Vector2 lastTouch_;
};

std::unique_ptr<WebPage>& Page() {
    static std::unique_ptr<WebPage> page;
    return page;
}

bool WebPage::Start(std::string& error) {
    // The device facts decide the layout, which is fixed when the scene is built.
    BrowserReport report;
    report.userAgent = PageText(0);
    report.coarsePointer = heatwave_web_coarse_pointer() != 0;
    report.maxTouchPoints = heatwave_web_max_touch_points();
    report.viewportWidth = heatwave_web_viewport_width();
    report.viewportHeight = heatwave_web_viewport_height();
    report.devicePixelRatio = emscripten_get_device_pixel_ratio();
    Device::Set(BrowserFacts::From(report));
    if (HasQuery("device")) {
        // A profile names the kind of device; the screen stays the real canvas (below).
        const std::string profile = PageText(1, "device");
        if (!Device::UseProfile(profile)) std::fprintf(stderr, "heatwave: unknown device profile %s\n", profile.c_str());
    }

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the game covers the canvas; an opaque one composites cheaper
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // edges are smoothed by the shader's distance fields
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        error = "这个浏览器无法创建 WebGL 画布，热浪无法运行。";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    FollowCanvasSize();
    if (!renderer_.Init(error)) return false;

    // Sound before the scenes, whose sources open their channels as they are built. The
    // browser keeps it suspended until the first gesture (see the unlock below).
    OpenAlBackend::Install();
    if (game_.registerScenes) game_.registerScenes(director_);
    if (game_.connectDriver) game_.connectDriver(driver_);
    if (!director_.Load(game_.firstScene)) {
        error = "no scene named " + game_.firstScene;
        return false;
    }
    RegisterInput();
    heatwave_web_install_audio_unlock();
    lastTime_ = emscripten_get_now();
    return true;
}

void WebPage::FollowCanvasSize() {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    cssWidth_ = std::max(cssW, 1.0);
    cssHeight_ = std::max(cssH, 1.0);
    double ratio = emscripten_get_device_pixel_ratio();
    if (!std::isfinite(ratio) || ratio <= 0.0) ratio = 1.0;
    ratio = std::min(ratio, kMaxCanvasSide / std::max(cssWidth_, cssHeight_));
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    // The canvas covers the whole viewport (viewport-fit=cover), so the page's insets are
    // measured from the canvas's edges too.
    const SafeAreaInsets insets =
        BrowserFacts::InsetsInPixels(heatwave_web_safe_area(0), heatwave_web_safe_area(1), heatwave_web_safe_area(2),
                                     heatwave_web_safe_area(3), w / cssWidth_, w, h);
    const bool resized = w != width_ || h != height_;
    if (!resized && insets == Device::Current().safeArea) return;
    width_ = w;
    height_ = h;
    // The game reads the screen's shape and margins from the device facts.
    DeviceFacts facts = Device::Current();
    facts.screenWidth = width_;
    facts.screenHeight = height_;
    facts.safeArea = insets;
    Device::Set(facts);
    // Resizing the drawing buffer clears it, so the next frame must draw in full.
    if (resized) emscripten_set_canvas_element_size(kCanvas, width_, height_);
    renderer_.Invalidate();
}

EventSystem* WebPage::Events() {
    Scene* scene = director_.current();
    return scene ? EventSystem::Of(*scene) : nullptr;
}

Vector2 WebPage::ToScreen(double cssX, double cssY) const {
    return {static_cast<float>(cssX * width_ / cssWidth_), static_cast<float>(cssY * height_ / cssHeight_)};
}

void WebPage::Frame() {
    const double now = emscripten_get_now();
    // A tab in the background gets no frames; coming back must not jump the game ahead.
    const float dt = static_cast<float>(std::clamp((now - lastTime_) / 1000.0, 0.0, 0.1));
    lastTime_ = now;

    FollowCanvasSize();
    if (Scene* scene = director_.current()) SceneRenderer::SetScreenSize(*scene, width_, height_);
    director_.Tick(dt);
    Scene* scene = director_.current();
    if (!scene) return;
    // A scene loaded during the tick has not heard of the screen yet.
    SceneRenderer::SetScreenSize(*scene, width_, height_);
    renderer_.Render(*scene, width_, height_, true);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        heatwave_web_first_frame();
    }
    // The tunes and ambience loops are made a slice a frame after the start (one thread
    // here); a few milliseconds leave the frame well inside the display's refresh.
    SoundLibrary::ContinueAll(kSoundSliceSeconds);
}

void WebPage::RegisterInput() {
    // Presses start on the canvas; moves and releases anywhere in the window belong to the
    // press that is under way.
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebPage::OnMouseDown);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPage::OnMouseMove);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPage::OnMouseUp);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &WebPage::OnWheel);
    // A touch keeps reporting to the element it started on, wherever the finger goes.
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebPage::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebPage::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebPage::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebPage::OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPage::OnKeyDown);
}

EM_BOOL WebPage::OnMouseDown(int, const EmscriptenMouseEvent* e, void* self) {
    auto* page = static_cast<WebPage*>(self);
    if (e->button != 0) return EM_FALSE;  // the right button stays the browser's
    page->mousePressed_ = true;
    if (EventSystem* events = page->Events()) events->PointerDown(page->ToScreen(e->targetX, e->targetY));
    return EM_TRUE;
}

EM_BOOL WebPage::OnMouseMove(int, const EmscriptenMouseEvent* e, void* self) {
    auto* page = static_cast<WebPage*>(self);
    const double x = e->targetX - heatwave_web_canvas_left();
    const double y = e->targetY - heatwave_web_canvas_top();
    // Outside the canvas only a press under way cares where the mouse goes.
    if (!page->mousePressed_ && (x < 0 || y < 0 || x >= page->cssWidth_ || y >= page->cssHeight_)) return EM_FALSE;
    if (EventSystem* events = page->Events()) events->PointerMove(page->ToScreen(x, y));
    return EM_FALSE;
}

EM_BOOL WebPage::OnMouseUp(int, const EmscriptenMouseEvent* e, void* self) {
    auto* page = static_cast<WebPage*>(self);
    if (e->button != 0 || !page->mousePressed_) return EM_FALSE;
    page->mousePressed_ = false;
    const double x = e->targetX - heatwave_web_canvas_left();
    const double y = e->targetY - heatwave_web_canvas_top();
    if (EventSystem* events = page->Events()) events->PointerUp(page->ToScreen(x, y));
    return EM_FALSE;
}

EM_BOOL WebPage::OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
    auto* page = static_cast<WebPage*>(self);
    // One notch of a mouse wheel is about 100 pixels or 3 lines; trackpads send fractions.
    double notches = -e->deltaY;
    switch (e->deltaMode) {
        case DOM_DELTA_PIXEL: notches /= 100.0; break;
        case DOM_DELTA_LINE: notches /= 3.0; break;
        default: break;  // pages
    }
    if (notches != 0.0) {
        if (EventSystem* events = page->Events()) {
            events->Wheel(page->ToScreen(e->mouse.targetX, e->mouse.targetY), static_cast<float>(notches));
        }
    }
    return EM_TRUE;  // the page itself must not scroll
}

EM_BOOL WebPage::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* page = static_cast<WebPage*>(self);
    EventSystem* events = page->Events();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vector2 at = page->ToScreen(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (page->touchActive_) continue;  // one finger drives the game
            page->touchActive_ = true;
            page->touchId_ = t.identifier;
            page->lastTouch_ = at;
            if (events) events->PointerDown(at);
            continue;
        }
        if (!page->touchActive_ || t.identifier != page->touchId_) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            page->lastTouch_ = at;
            if (events) events->PointerMove(at);
        } else {
            page->touchActive_ = false;
            page->touchId_ = -1;
            // A cancelled touch (the system took the gesture) must not click what lay
            // under it: it ends where it was last seen only when the finger really lifted.
            if (events) {
                if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                    events->PointerUp(at);
                } else {
                    events->PointerUp({-1.0e6f, -1.0e6f});
                }
            }
        }
    }
    // Handled here, so the browser sends no imitation mouse events after the touch and
    // does not pan or zoom the page.
    return EM_TRUE;
}

EM_BOOL WebPage::OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* page = static_cast<WebPage*>(self);
    if (std::string_view(e->key) != "Escape" || e->repeat) return EM_FALSE;
    Scene* scene = page->director_.current();
    if (scene && page->game_.onBack) page->game_.onBack(*scene);
    return EM_TRUE;
}

std::string WebPage::Where(std::string_view path) {
    Scene* scene = director_.current();
    if (!scene) return ErrorAnswer("no scene is loaded");
    std::string error;
    Node* node = DriverWords::FindTarget(*scene, "where", path, error);
    if (!node) return ErrorAnswer(error);
    const Camera* camera = Camera::Main(*scene);
    const Vector2 lo = node->rect.LocalMin();
    const Vector2 size = node->rect.Size();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const Vector2 corner : {lo, Vector2{lo.x + size.x, lo.y}, Vector2{lo.x, lo.y + size.y}, lo + size}) {
        Vector2 pixel;
        if (!Canvas::LocalToScreen(node, corner, camera, pixel)) {
            return ErrorAnswer("where " + DriverWords::Echo(path) + ": it is on no canvas");
        }
        minX = first ? pixel.x : std::min(minX, pixel.x);
        minY = first ? pixel.y : std::min(minY, pixel.y);
        maxX = first ? pixel.x : std::max(maxX, pixel.x);
        maxY = first ? pixel.y : std::max(maxY, pixel.y);
        first = false;
    }
    // Drawing-buffer pixels to the page's CSS pixels.
    const double sx = cssWidth_ / width_, sy = cssHeight_ / height_;
    const double left = heatwave_web_canvas_left(), top = heatwave_web_canvas_top();
    const double x = left + minX * sx, y = top + minY * sy;
    const double w = (maxX - minX) * sx, h = (maxY - minY) * sy;
    return Dump({{"ok", true},
                 {"x", x},
                 {"y", y},
                 {"width", w},
                 {"height", h},
                 {"centerX", x + w / 2},
                 {"centerY", y + h / 2},
                 {"visible", node->activeInHierarchy()}});
}

std::string WebPage::DeviceAnswer() {
    const DeviceFacts& f = Device::Current();
    return Dump({{"ok", true},
                 {"webBuild", f.webBuild},
                 {"reportsHandheld", f.reportsHandheld},
                 {"operatingSystem", f.operatingSystem},
                 {"screenWidth", f.screenWidth},
                 {"screenHeight", f.screenHeight},
                 {"safeArea",
                  {{"top", f.safeArea.top}, {"right", f.safeArea.right}, {"bottom", f.safeArea.bottom},
                   {"left", f.safeArea.left}}}});
}

std::string WebPage::Command(std::string_view line) {
    // The page's own commands read their words as the driver reads its own.
    const DriverWords words(line);
    if (words[0] == "device") {
        if (words.size() != 1) return ErrorAnswer("usage: device");
        return DeviceAnswer();
    }
    if (words[0] == "where") {
        if (words.size() < 2) return ErrorAnswer("where: a node path is needed");
        if (words.size() != 2) return ErrorAnswer("usage: where PATH");
        return Where(words[1]);
    }
    return driver_.Execute(line);
}

}  // namespace

int WebHost::Run(WebGame game) {
    if (HasQuery("seed")) {
        const std::string text = PageText(1, "seed");
        char* end = nullptr;
        const unsigned long seed = std::strtoul(text.c_str(), &end, 10);
        if (!text.empty() && *end == '\0') {
            game.seed = static_cast<std::uint32_t>(seed);
        } else {
            std::fprintf(stderr, "heatwave: ignoring seed %s, not a number\n", text.c_str());
        }
    }
    auto& page = Page();
    page = std::make_unique<WebPage>(std::move(game));
    std::string error;
    if (!page->Start(error)) {
        heatwave_web_fail(error.c_str());
        page.reset();
        return 1;
    }
    // The browser calls the frame once per display refresh; the thread never comes back
    // here (the runtime unwinds main and keeps everything alive).
    emscripten_set_main_loop_arg(&WebPage::FrameThunk, page.get(), 0, EM_TRUE);
    return 0;
}

std::string WebHost::Command(std::string_view line) {
    auto& page = Page();
    if (!page) return ErrorAnswer("the game is not running yet");
    try {
        return page->Command(line);
    } catch (const std::exception& e) {
        // Nothing may escape into the page's script; a failed command is an answer.
        return ErrorAnswer(std::string("command failed: ") + e.what());
    }
}

void WebHost::Leave() {
    auto& page = Page();
    if (!page) return;
    try {
        page->Leave();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "heatwave: leaving failed: %s\n", e.what());
    }
}

}  // namespace engine

// The page is hidden or left (index.html wraps it as Module.heatwaveLeave).
extern "C" EMSCRIPTEN_KEEPALIVE void heatwave_leave() { engine::WebHost::Leave(); }

// The page's debug hook (index.html wraps it as Module.heatwave). The answer stays valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* heatwave_command(const char* line) {
    static std::string answer;
    answer = engine::WebHost::Command(line ? std::string_view(line) : std::string_view());
    return answer.c_str();
}
