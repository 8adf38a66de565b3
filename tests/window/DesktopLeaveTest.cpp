// The real game in a real (hidden) window under a display: closing the window keeps the
// moment, and the next start continues from it to the minute, without the introduction.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/desktop/DesktopHost.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/store/DefaultStore.h"
#include "game/persistence/GameLoader.h"
#include "game/scene/Scenes.h"
#include "game/views/IntroContent.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/ScenarioDriver.h"

using nlohmann::json;

namespace {

bool DisplayAvailable(std::string& why) {
    engine::DesktopWindow probe;
    engine::WindowSettings hidden;
    hidden.visible = false;
    hidden.width = 32;
    hidden.height = 32;
    return probe.Open(hidden, why);
}

int Minutes(const json& t) {
    return (t["days"].get<int>() * 24 + t["hours"].get<int>()) * 60 + t["minutes"].get<int>();
}

}  // namespace

TEST(DesktopLeave, ClosingTheWindowIsContinuedToTheMinuteOnTheNextStart) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    ASSERT_TRUE(engine::Device::UseProfile("desktop"));

    json left;
    {
        game::GameLoader::openStore = [dir] { return engine::OpenStoreInDirectory(dir); };
        engine::SceneDirector director(1);
        game::RegisterScenes(director);
        engine::DesktopHost host(director);
        engine::WindowSettings window;
        window.visible = false;
        window.width = 640;
        window.height = 360;
        ASSERT_TRUE(host.Open(window, "", why)) << why;
        engine::DesktopOptions options;
        options.firstScene = game::kFirstScene;
        options.onLeave = &game::Leave;
        double started = -1.0;
        options.quitRequested = [&](engine::SceneDirector& d) {
            // The loader has handed over to the game by the end of the first frame.
            if (started < 0.0) {
                started = engine::DesktopWindow::Time();
                if (d.current()) game::IntroContent::SkipIn(*d.current());
            }
            // A second of play, then the window's close button: the window system asks
            // the window to close.
            if (engine::DesktopWindow::Time() - started >= 1.0) host.window().RequestClose();
            return false;
        };
        ASSERT_EQ(host.Run(options), 0);
        engine::HeadlessDriver driver(director);
        game::ConnectDriver(driver);
        left = json::parse(driver.Execute("state"));
        game::GameLoader::openStore = nullptr;
    }
    ASSERT_EQ(left["scene"], "GameScene");
    ASSERT_TRUE(left["intro"].is_null());
    ASSERT_GT(Minutes(left["time"]), 5 * 60);  // the clock ran in the window

    ScenarioDriver again(1, "desktop", {dir, true});
    const json s = again.Run("state");
    EXPECT_TRUE(s["intro"].is_null());
    EXPECT_EQ(s["time"], left["time"]);
    EXPECT_EQ(s["statues"]["Money"], left["statues"]["Money"]);
    EXPECT_EQ(s["point"], left["point"]);
}
