#include <gtest/gtest.h>

#include <string>

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/store/DefaultStore.h"
#include "engine/store/MemoryStore.h"
#include "game/persistence/GetSaveBeforeLoad.h"
#include "game/persistence/SaveManager.h"
#include "game/feedback/MessageManager.h"
#include "tests/game/core/TestSound.h"

using game::GetSaveBeforeLoad;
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
        GetSaveBeforeLoad::openStore = [] {
            return engine::OpenedStore{std::make_unique<engine::MemoryStore>(), {}, {}};
        };
        director.Register("Loader", [](engine::Scene& s) { s.CreateNode("Loader")->AddComponent<GetSaveBeforeLoad>(); });
        director.Register("GameScene", [this](engine::Scene& s) {
            ++gameBuilds;
            sound.Attach(s, {"Ok", "CantTip"});
            feed = s.CreateNode("Feed")->AddComponent<game::MessageManager>();
            saveManager = s.CreateNode("Save")->AddComponent<SaveManager>();
        });
    }
    ~Director() { GetSaveBeforeLoad::openStore = nullptr; }
};

struct DeviceGuard {
    engine::DeviceFacts saved = engine::Device::Current();
    ~DeviceGuard() { engine::Device::Set(saved); }
};

}  // namespace

TEST(GetSaveBeforeLoad, SurvivesIntoTheGameSceneAndStaysTheOnlyLoader) {
    DeviceGuard guard;
    ASSERT_TRUE(engine::Device::UseProfile("desktop"));
    Director d;
    d.director.Load("Loader");
    ASSERT_NE(GetSaveBeforeLoad::instance, nullptr);
    GetSaveBeforeLoad* const first = GetSaveBeforeLoad::instance;
    d.director.Tick(1.0f / 60.0f);
    EXPECT_EQ(d.director.current()->name(), "GameScene");
    EXPECT_EQ(d.gameBuilds, 1);
    EXPECT_EQ(d.director.current()->FindComponent<GetSaveBeforeLoad>(), first);
    EXPECT_FALSE(GetSaveBeforeLoad::IsMobile);
    // With no record handed over, every component starts a new game.
    EXPECT_FALSE(GetSaveBeforeLoad::IsSaveOk());

    // A second loader (the loader scene built again) removes itself.
    d.director.Load("Loader");
    d.director.Tick(1.0f / 60.0f);
    EXPECT_EQ(GetSaveBeforeLoad::instance, first);
}

TEST(GetSaveBeforeLoad, IsSaveOkNeedsTheLoader) {
    ASSERT_EQ(GetSaveBeforeLoad::instance, nullptr);
    GetSaveBeforeLoad::HaveAutoSave = true;
    EXPECT_FALSE(GetSaveBeforeLoad::IsSaveOk());
    GetSaveBeforeLoad::HaveAutoSave = false;
}

TEST(GetSaveBeforeLoad, MobileDetection) {
    DeviceGuard guard;
    struct Case {
        bool native, web, handheld;
        const char* os;
        bool mobile;
    };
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
        EXPECT_EQ(GetSaveBeforeLoad::CheckIsMobile(), c.mobile) << c.os;
    }
}

TEST(SaveManager, RestartRebuildsTheGameSceneAsANewGame) {
    DeviceGuard guard;
    Director d;
    d.director.Load("Loader");
    d.director.Tick(1.0f / 60.0f);
    ASSERT_EQ(d.gameBuilds, 1);
    GetSaveBeforeLoad::HaveAutoSave = true;  // as if a save had been handed over
    d.sound.Played();
    d.saveManager->GameEndRestartGame();
    EXPECT_EQ(d.sound.Played(), std::vector<std::string>{"Ok"});
    EXPECT_FALSE(GetSaveBeforeLoad::HaveAutoSave);
    d.director.Tick(1.0f / 60.0f);
    EXPECT_EQ(d.gameBuilds, 2);
    EXPECT_FALSE(GetSaveBeforeLoad::IsSaveOk());
}

TEST(SaveManager, LoadingTheAutoSaveWithoutOneKeepsTheGame) {
    Director d;
    d.director.Load("GameScene");
    d.sound.Played();
    d.saveManager->GameEndLoadAutoSave();
    EXPECT_EQ(d.sound.Played(), (std::vector<std::string>{"Ok", "CantTip"}));
    d.director.Tick(1.0f / 60.0f);
    EXPECT_EQ(d.gameBuilds, 1);
    const auto posted = d.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "未找到游戏存档！");
    EXPECT_EQ(posted[0].icon, static_cast<int>(game::IconType::game));
    EXPECT_FLOAT_EQ(posted[0].time, 2.0f);
}
