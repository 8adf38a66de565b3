// bench/BenchGame.h — the real game scene as the benchmarks play it: built by the
// scene director like the program builds it, driven by the headless driver's commands.
#pragma once

#include <string>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/core/StatusManager.h"
#include "game/persistence/GameLoader.h"
#include "game/views/IntroContent.h"
#include "game/scene/Scenes.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

struct BenchGame {
    engine::SceneDirector director{1};
    engine::HeadlessDriver driver{director};
    game::StatusManager* statues = nullptr;

    // A new game every time: no stored save of the player's is read or written (with
    // keepStore the store the caller set up in GameLoader::openStore is used, else
    // one in memory), and the first-run introduction is skipped as a returning player
    // would.
    explicit BenchGame(const char* device = "desktop", bool keepStore = false) {
        engine::Device::UseProfile(device);
        if (!keepStore) game::GameLoader::PlayWithoutSaves();
        game::RegisterScenes(director);
        director.Load(game::kFirstScene);
        game::ConnectDriver(driver);
        director.Tick(kFrame);  // the loader hands over to the game scene
        game::IntroContent::SkipIn(*director.current());
        statues = director.current()->FindComponent<game::StatusManager>();
    }

    // The driver's answer to one command line.
    std::string Run(const std::string& command) { return driver.Execute(command); }

    // Keeps the body out of a faint so that a run measures frames, not the faint screen.
    void TopUp() const {
        if (statues->PlayerWater() < 50) statues->SetPlayerWater(100);
        if (statues->PlayerEnergy() < 50) statues->SetPlayerEnergy(100);
    }
};

}  // namespace bench
