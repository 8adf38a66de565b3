// The screenshot entry and the window's full-screen switch, under a real display.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/desktop/DesktopHost.h"
#include "engine/render/PngReader.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Tries a small hidden window, which closes again when probe goes out of scope. On failure the
// reason is left in why, and the tests print it as they skip, so a machine without a display
// doesn't count as a failure.
bool DisplayAvailable(std::string& why) {
    DesktopWindow probe;
    WindowSettings hidden;
    hidden.visible = false;
    hidden.width = 32;
    hidden.height = 32;
    return probe.Open(hidden, why);
}

// Counts the scene's updates in an integer owned by the test. The pointer must be set before the
// first update, as nothing checks it for null, and the integer must outlive the scene's last
// update.
class FrameCounter final : public Component {
public:
    int* frames = nullptr;
    void Update(float) override { ++*frames; }
};

constexpr Color kSky = Color::Hex(0x4FA3E0);
constexpr Color kBar = Color::Hex(0x2EC27E);

// A camera clearing to sky blue and a screen canvas with a green bar across its lower
// quarter; counts its frames.
void RegisterScene(SceneDirector& director, int* frames) {
    // Registering stores the recipe, which runs when the scene is loaded. The pointer is captured
    // by value, so it is the test's counter that has to stay alive, not this function's argument.
    director.Register("Shot", [frames](Scene& s) {
        auto* camera = s.CreateNode("Camera")->AddComponent<Camera>();
        camera->clearColor = kSky;
        Canvas* canvas = Canvas::Create(s, "Canvas", RenderMode::ScreenSpace);
        Node* bar = s.CreateNode("Bar", canvas->node);
        bar->rect.anchorMin = {0.0f, 0.0f};
        bar->rect.anchorMax = {1.0f, 0.25f};
        // With no size added, the bar is exactly the area between its anchors: the full width and
        // the lowest quarter of the height. In a picture 300 high that is 75 rows, 225 to 299.
        bar->rect.sizeDelta = {0.0f, 0.0f};
        bar->AddComponent<Image>()->color = kBar;
        s.CreateNode("Counter")->AddComponent<FrameCounter>()->frames = frames;
    });
}

// The name is the same on every run, so a file may be left from an earlier one. Tests that look at
// the file delete it first.
std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("heatwave_render_") + name + ".png"))
        .string();
}

}  // namespace

TEST(Screenshot, WritesThePictureAtTheAskedSizeAfterTheFrames) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
    SceneDirector director;
    int frames = 0;
    RegisterScene(director, &frames);

    ScreenshotOptions o;
    o.outputPath = TempPng("wide");
    o.width = 800;
    o.height = 300;  // not 16:9: the screen canvas must follow the picture's shape
    o.frames = 5;
    o.firstScene = "Shot";
    bool hookRan = false;
    // Called once the scene is loaded and before its first update, which is why the counter is
    // still 0 here. Returning true lets the frames run; the next test covers false.
    o.beforeFrames = [&](SceneDirector& d) {
        hookRan = true;
        // The scene exists and already knows the picture's size.
        EXPECT_NE(d.current(), nullptr);
        if (d.current()) {
            const Camera* camera = Camera::Main(*d.current());
            EXPECT_EQ(camera->screenSize, (Vector2{800, 300}));
        }
        EXPECT_EQ(Device::Current().screenWidth, 800);
        EXPECT_EQ(Device::Current().screenHeight, 300);
        EXPECT_EQ(frames, 0);
        return true;
    };
    RenderStats stats;
    o.stats = &stats;
    // Without this, a picture from an earlier run could be read below and hide a failure to write.
    std::remove(o.outputPath.c_str());
    ASSERT_EQ(RenderScreenshot(o, director), 0);
    EXPECT_TRUE(hookRan);
    EXPECT_EQ(frames, 5);
    // The bar is the one thing drawn; clearing to the sky colour does not count as a draw call.
    EXPECT_EQ(stats.drawCalls, 1);

    RgbaPixels png;
    std::string error;
    ASSERT_TRUE(PngReader::Read(o.outputPath, png, error)) << error;
    EXPECT_EQ(png.width, 800);
    EXPECT_EQ(png.height, 300);
    // Four bytes a pixel, rows from the top: (400, 20) starts at byte (20 × 800 + 400) × 4 =
    // 65600. The fourth byte, alpha, is not compared. The cast makes the sum unsigned and wide
    // before it is multiplied.
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * png.width + x) * 4;
        return Color(png.pixels[i] / 255.0f, png.pixels[i + 1] / 255.0f, png.pixels[i + 2] / 255.0f);
    };
    // A tolerance of 0.02 is about five steps of 255, enough for rounding to bytes while sky and
    // bar stay far apart.
    const auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // Top row first: sky above, the bar over the whole width of the bottom quarter.
    EXPECT_TRUE(near(at(400, 20), kSky));
    // Two pixels from either edge, so a bar sized for another picture shape would miss one of
    // these points.
    EXPECT_TRUE(near(at(2, 290), kBar));
    EXPECT_TRUE(near(at(797, 290), kBar));
    // Five rows above the bar's top at 225, so a bar that is too tall is caught as well.
    EXPECT_TRUE(near(at(400, 220), kSky));
    std::remove(o.outputPath.c_str());
}

// Four ways to fail, each with a fresh director, and each must return 1 instead of crashing. The
// frame counter is shared and checked after the first case, where no update may have run.
TEST(Screenshot, AHookThatGivesUpOrAnUnwritablePathFails) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
    int frames = 0;
    {
        SceneDirector director;
        RegisterScene(director, &frames);
        ScreenshotOptions o;
        o.outputPath = TempPng("abandoned");
        o.firstScene = "Shot";
        o.beforeFrames = [](SceneDirector&) { return false; };
        // A leftover file would make the check for its absence fail for the wrong reason.
        std::remove(o.outputPath.c_str());
        EXPECT_EQ(RenderScreenshot(o, director), 1);
        EXPECT_FALSE(std::filesystem::exists(o.outputPath));
        EXPECT_EQ(frames, 0);
    }
    {
        SceneDirector director;
        RegisterScene(director, &frames);
        ScreenshotOptions o;
        o.outputPath = "/nonexistent-folder/shot.png";
        o.firstScene = "Shot";
        EXPECT_EQ(RenderScreenshot(o, director), 1);
    }
    {
        SceneDirector director;
        RegisterScene(director, &frames);
        ScreenshotOptions o;
        o.outputPath = TempPng("huge");
        o.width = 1 << 20;  // beyond any GPU: refused with a message, not a crash
        o.firstScene = "Shot";
        EXPECT_EQ(RenderScreenshot(o, director), 1);
    }
    {
        // Nothing is registered with this director, so the asked scene cannot be found.
        SceneDirector director;
        ScreenshotOptions o;
        o.outputPath = TempPng("unknown");
        o.firstScene = "NoSuchScene";
        EXPECT_EQ(RenderScreenshot(o, director), 1);
    }
}

TEST(DesktopWindowDisplay, FullScreenTogglesAndComesBackToTheWindowedSize) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
    DesktopWindow window;
    WindowSettings s;
    s.width = 640;
    s.height = 360;
    ASSERT_TRUE(window.Open(s, why)) << why;
    // The window system answers through events, so a change of size may need several polls to
    // arrive. The same wait follows both switches.
    for (int i = 0; i < 5; ++i) window.PollEvents();
    EXPECT_EQ(window.FramebufferSize(), (PixelSize{640, 360}));
    int refreshes = 0;
    // Connected after the window has opened and settled, so what it counts comes from the switches
    // and not from the opening.
    window.onRefresh = [&] { ++refreshes; };
    window.ToggleFullscreen();
    for (int i = 0; i < 5; ++i) window.PollEvents();
    EXPECT_TRUE(window.IsFullscreen());
    const PixelSize full = window.FramebufferSize();
    // Needs a display wider than 640 pixels; on one of just that width the comparison would fail.
    EXPECT_GT(full.width, 640);
    EXPECT_GT(refreshes, 0);
    window.ToggleFullscreen();
    for (int i = 0; i < 5; ++i) window.PollEvents();
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(window.FramebufferSize(), (PixelSize{640, 360}));
}

namespace {

// Keeps the time step of each update in a list owned by the test, so the loop's timing can be
// checked after it has ended. Set the pointer before the first update.
class FrameTimes final : public Component {
public:
    std::vector<float>* times = nullptr;
    void Update(float dt) override { times->push_back(dt); }
};

}  // namespace

// Stalls the loop once and checks the steps the scene was given. The scene must remain current
// after the loop returns, because the last check reads its camera.
TEST(DesktopHostLoop, TicksTheSceneUntilTheGameQuitsWithFrameTimeClamped) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
    SceneDirector director;
    std::vector<float> times;
    director.Register("Loop", [&times](Scene& s) {
        s.CreateNode("Camera")->AddComponent<Camera>();
        Canvas* canvas = Canvas::Create(s, "Canvas", RenderMode::ScreenSpace);
        s.CreateNode("Panel", canvas->node)->AddComponent<Image>()->color = kBar;
        s.CreateNode("Times")->AddComponent<FrameTimes>()->times = &times;
    });
    DesktopOptions o;
    o.window.width = 480;
    o.window.height = 270;
    o.window.visible = false;
    o.firstScene = "Loop";
    int frames = 0;
    // Runs after each update: the eighth call asks to quit, and by then eight steps are recorded.
    // The stall comes in the third call, so its 0.3 seconds fall into the fourth step, times[3],
    // where they are cut to 0.1.
    o.quitRequested = [&](SceneDirector& d) {
        if (frames == 2) {
            // A stall in the middle of play (a dragged window, a slow disk).
            const double until = DesktopWindow::Time() + 0.3;
            // Spins on the window's own clock without handling events, so the loop is truly held
            // up.
            while (DesktopWindow::Time() < until) {
            }
        }
        EXPECT_NE(d.current(), nullptr);
        return ++frames == 8;
    };
    EXPECT_EQ(RunDesktop(o, director), 0);
    ASSERT_EQ(times.size(), 8u);
    for (const float dt : times) {
        EXPECT_GE(dt, 0.0f);
        EXPECT_LE(dt, 0.1f);
    }
    EXPECT_FLOAT_EQ(times[3], 0.1f);  // the stalled frame counts as a tenth of a second
    // The scene heard the window's size.
    EXPECT_EQ(Camera::Main(*director.current())->screenSize, (Vector2{480, 270}));
}

// Calls the window's callbacks directly, so it needs no real mouse or keyboard and the window can
// stay hidden. The order matters: the window is opened, input connected, the scene loaded and then
// told its size before the first press.
TEST(DesktopHostInput, MouseReachesTheEventSystemAndEscTheBackAction) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
    SceneDirector director;
    int clicks = 0;
    director.Register("Input", [&clicks](Scene& s) {
        s.AddHook<EventSystem>();
        s.CreateNode("Camera")->AddComponent<Camera>();
        Canvas* canvas = Canvas::Create(s, "Canvas", RenderMode::ScreenSpace);
        Node* n = s.CreateNode("Button", canvas->node);
        n->rect.sizeDelta = {400, 400};  // the middle of the screen
        auto* image = n->AddComponent<Image>();
        auto* button = n->AddComponent<Button>();
        button->targetGraphic = image;
        button->onClick.Add([&clicks] { ++clicks; });
    });
    DesktopHost host(director);
    WindowSettings hidden;
    hidden.visible = false;
    hidden.width = 640;
    hidden.height = 360;
    ASSERT_TRUE(host.Open(hidden, "", why)) << why;
    int backs = 0;
    bool moreToGoBackFrom = true;
    // The return value says whether there was something to go back from; false makes the host
    // close the window. The flag is captured by reference, so changing it later changes the
    // answer.
    host.ConnectInput([&](SceneDirector&) {
        ++backs;
        return moreToGoBackFrom;
    });
    ASSERT_TRUE(director.Load("Input"));
    host.ApplyScreenSize(640, 360);

    DesktopWindow& w = host.window();
    // The right button does nothing; the left one clicks.
    w.onMouseButton({320, 180}, 1, true);
    w.onMouseButton({320, 180}, 1, false);
    // Press and release both arrive before this tick, and the click count is read after it. A
    // quick click within one frame must therefore not be lost.
    director.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 0);
    w.onMouseMove({322, 181});
    w.onMouseButton({322, 181}, 0, true);
    w.onMouseButton({322, 181}, 0, false);
    director.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
    // Outside the button (the screen's corner): no click.
    w.onMouseButton({10, 10}, 0, true);
    w.onMouseButton({10, 10}, 0, false);
    director.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    w.onBack();
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(w.ShouldClose());
    moreToGoBackFrom = false;  // at the top: Esc quits
    w.onBack();
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(w.ShouldClose());
}
