// The real game scene's main screen, drawn as a player first sees it (the introduction
// skipped): what it costs the GPU, in draw calls, in both layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/desktop/DesktopHost.h"
#include "engine/render/RenderStats.h"
#include "engine/store/MemoryStore.h"
#include "game/persistence/GameLoader.h"
#include "game/views/IntroContent.h"
#include "game/scene/Scenes.h"
#include "engine/platform/desktop/DesktopWindow.h"

namespace {

// Opens a small hidden window first, so that a machine without a display skips the test instead of
// failing it. Each device profile then gets its own director and a screenshot run whose statistics
// bound the draw calls. The store opener and the device facts are shared by the whole process, so
// both are put back after the loop.
bool DisplayAvailable(std::string& why) {
    engine::DesktopWindow probe;
    engine::WindowSettings hidden;
    hidden.visible = false;
    hidden.width = 32;
    hidden.height = 32;
    return probe.Open(hidden, why);
}

struct Case {
    const char* device;
    int width, height;
};

TEST(MainScreenCost, TheMainScreenIsAHandfulOfDrawCalls) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
    const engine::DeviceFacts saved = engine::Device::Current();
    // Each call makes a new memory store, so the phone run cannot continue a game the desktop run
    // kept.
    game::GameLoader::openStore = [] {
        return engine::OpenedStore{std::make_unique<engine::MemoryStore>(), {}, {}};
    };
    for (const Case c : {Case{"desktop", 1920, 1080}, Case{"phone", 1080, 2340}}) {
        ASSERT_TRUE(engine::Device::UseProfile(c.device));
        engine::SceneDirector director(1);
        game::RegisterScenes(director);
        engine::ScreenshotOptions shot;
        shot.outputPath = (std::filesystem::temp_directory_path() / "heatwave-main-cost.png").string();
        shot.width = c.width;
        shot.height = c.height;
        shot.frames = 30;
        shot.firstScene = game::kFirstScene;
        // The tick has to come before the skip: until the loader hands over, the current scene is
        // not the one with the introduction.
        shot.beforeFrames = [](engine::SceneDirector& d) {
            d.Tick(1.0f / 60.0f);  // the loader hands over to the game scene
            if (d.current()) game::IntroContent::SkipIn(*d.current());
            return true;
        };
        engine::RenderStats stats;
        shot.stats = &stats;
        ASSERT_EQ(engine::RenderScreenshot(shot, director), 0) << c.device;
        // Without a lower bound, a blank picture with 0 draw calls would pass as cheap.
        EXPECT_GE(stats.drawCalls, 1) << c.device;
        EXPECT_LE(stats.drawCalls, 10) << c.device;
        std::remove(shot.outputPath.c_str());
    }
    game::GameLoader::openStore = nullptr;
    engine::Device::Set(saved);
}

}  // namespace
