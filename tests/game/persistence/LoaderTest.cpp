/*
 * Drives scene changes through a real SceneDirector with an in-memory store, to check how the
 * loader persists between scenes and how SaveManager restarts or reloads a game. Load puts up the
 * first scene, and a later Tick lets a requested change take effect, so build counts are read
 * after Tick. GameLoader's state is static and shared by the tests, so fixtures and tests put back
 * what they change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/store/DefaultStore.h"
#include "engine/store/MemoryStore.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/SaveManager.h"
#include "game/feedback/MessageManager.h"
#include "tests/game/core/TestSound.h"

using game::GameLoader;
using game::SaveManager;

namespace {

// The loader scene and a game scene that counts its builds and holds a SaveManager.
struct Director {
    game_test::TestSound sound;
    engine::SceneDirector director{3};
    int gameBuilds = 0;
    SaveManager* saveManager = nullptr;
    game::MessageManager* feed = nullptr;

    Director() {
        // The tests never touch the player's own saves.
        GameLoader::openStore = [] {
            return engine::OpenedStore{std::make_unique<engine::MemoryStore>(), {}, {}};
        };
        director.Register("Loader", [](engine::Scene& s) { s.CreateNode("Loader")->AddComponent<GameLoader>(); });
        // The lambda captures this, so the fixture must stay at one address while the director can
        // still build scenes. Each build overwrites feed and saveManager, so a pointer copied
        // before a rebuild belongs to the earlier scene.
        director.Register("GameScene", [this](engine::Scene& s) {
            ++gameBuilds;
            sound.Attach(s, {"Ok", "CantTip"});
            feed = s.CreateNode("Feed")->AddComponent<game::MessageManager>();
            saveManager = s.CreateNode("Save")->AddComponent<SaveManager>();
        });
    }
    ~Director() { GameLoader::openStore = nullptr; }
};

// Restores the device facts on scope exit, including the early return of a failed ASSERT, so a
// faked device does not leak into the next test.
struct DeviceGuard {
    engine::DeviceFacts saved = engine::Device::Current();
    ~DeviceGuard() { engine::Device::Set(saved); }
};

}  // namespace

TEST(GameLoader, SurvivesIntoTheGameSceneAndStaysTheOnlyLoader) {
    DeviceGuard guard;
    ASSERT_TRUE(engine::Device::UseProfile("desktop"));
    Director d;
    d.director.Load("Loader");
    ASSERT_NE(GameLoader::instance, nullptr);
    GameLoader* const first = GameLoader::instance;
    d.director.Tick(1.0f / 60.0f);
    EXPECT_EQ(d.director.current()->name(), "GameScene");
    EXPECT_EQ(d.gameBuilds, 1);
    // The same pointer shows that the loader was carried across, not created anew in the game
    // scene.
    EXPECT_EQ(d.director.current()->FindComponent<GameLoader>(), first);
    EXPECT_FALSE(GameLoader::IsMobile);
    // With no record handed over, every component starts a new game.
    EXPECT_FALSE(GameLoader::IsSaveOk());

    // A second loader (the loader scene built again) removes itself.
    d.director.Load("Loader");
    d.director.Tick(1.0f / 60.0f);
    EXPECT_EQ(GameLoader::instance, first);
}

TEST(GameLoader, IsSaveOkNeedsTheLoader) {
    ASSERT_EQ(GameLoader::instance, nullptr);
    // With the flag set, a false result can only come from the absent loader.
    GameLoader::HaveAutoSave = true;
    EXPECT_FALSE(GameLoader::IsSaveOk());
    GameLoader::HaveAutoSave = false;
}

TEST(GameLoader, MobileDetection) {
    DeviceGuard guard;
    struct Case {
        bool native, web, handheld;
        const char* os;
        bool mobile;
    };
    // A native handheld build is enough by itself. A web build needs either the handheld report or
    // a mobile system name, so "iPod touch" counts without the report and "Windows NT 10.0" does
    // not.
    const Case cases[] = {
        {true, false, false, "Android OS 14", true},
        {true, false, false, "", true},
        {false, true, true, "Linux x86_64", true},
        {false, true, false, "Android 14; Pixel 8", true},
        {false, true, false, "iPad; CPU OS 17_0", true},
        {false, true, false, "iPod touch", true},
        {false, true, false, "Windows NT 10.0", false},
        {false, false, true, "Android", false},  // a desktop build is never a phone
    };
    for (const Case& c : cases) {
        engine::DeviceFacts facts;
        facts.nativeHandheldBuild = c.native;
        facts.webBuild = c.web;
        facts.reportsHandheld = c.handheld;
        facts.operatingSystem = c.os;
        engine::Device::Set(facts);
        EXPECT_EQ(GameLoader::CheckIsMobile(), c.mobile) << c.os;
    }
}

TEST(SaveManager, RestartRebuildsTheGameSceneAsANewGame) {
    DeviceGuard guard;
    Director d;
    d.director.Load("Loader");
    d.director.Tick(1.0f / 60.0f);
    ASSERT_EQ(d.gameBuilds, 1);
    GameLoader::HaveAutoSave = true;  // as if a save had been handed over
    // Drains earlier sounds so the next check sees only those of the restart.
    d.sound.Played();
    d.saveManager->GameEndRestartGame();
    EXPECT_EQ(d.sound.Played(), std::vector<std::string>{"Ok"});
    // The flag is already cleared before the Tick that rebuilds the scene and takes gameBuilds
    // from 1 to 2.
    EXPECT_FALSE(GameLoader::HaveAutoSave);
    d.director.Tick(1.0f / 60.0f);
    EXPECT_EQ(d.gameBuilds, 2);
    EXPECT_FALSE(GameLoader::IsSaveOk());
}

TEST(SaveManager, LoadingTheAutoSaveWithoutOneKeepsTheGame) {
    Director d;
    d.director.Load("GameScene");
    d.sound.Played();
    d.saveManager->GameEndLoadAutoSave();
    // Order matters: the click sound comes first, then the refusal. The outer parentheses keep the
    // macro from splitting its arguments at the comma in the braces.
    EXPECT_EQ(d.sound.Played(), (std::vector<std::string>{"Ok", "CantTip"}));
    d.director.Tick(1.0f / 60.0f);
    // Still 1 after a Tick, so no reload was queued.
    EXPECT_EQ(d.gameBuilds, 1);
    const auto posted = d.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "未找到游戏存档！");
    EXPECT_EQ(posted[0].icon, static_cast<int>(game::IconType::game));
    EXPECT_FLOAT_EQ(posted[0].time, 2.0f);
}
