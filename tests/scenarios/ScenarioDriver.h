// tests/scenarios/ScenarioDriver.h — plays the real game scenes through the headless
// driver, the way the command-line driver and the web hook do.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/store/DefaultStore.h"
#include "engine/store/MemoryStore.h"
#include "game/persistence/GameLoader.h"
#include "game/views/IntroContent.h"
#include "game/scene/Scenes.h"

// How a scenario's game starts: where its store is (empty: a store of its own in memory,
// so no test sees another's saves) and whether the introduction of a new game is left
// to play (most scenarios skip it, as a returning player would).
struct ScenarioStart {
    std::string dataDir;
    bool keepIntro = false;
};

class ScenarioDriver {
public:
    explicit ScenarioDriver(std::uint32_t seed = 1, const char* device = "desktop", ScenarioStart start = {})
        : director(seed) {
        engine::Device::UseProfile(device);
        game::GameLoader::openStore = [dir = start.dataDir]() {
            if (dir.empty()) return engine::OpenedStore{std::make_unique<engine::MemoryStore>(), {}, {}};
            return engine::OpenStoreInDirectory(dir);
        };
        game::RegisterScenes(director);
        director.Load(game::kFirstScene);
        game::ConnectDriver(driver);
        Run("frames 1");  // the loader hands over to the game scene
        if (!start.keepIntro) SkipIntro();
    }

    ~ScenarioDriver() { game::GameLoader::openStore = nullptr; }

    // Skips the introduction while it shows, as its skip button does. Called before the
    // game's first frame, the game's clock runs exactly as if there had been none.
    void SkipIntro() {
        if (director.current()) game::IntroContent::SkipIn(*director.current());
    }

    nlohmann::json Run(const std::string& command) {
        commands.push_back(command);
        return nlohmann::json::parse(driver.Execute(command));
    }

    // The state, with the notifications and sounds since the last call added to the
    // running logs.
    nlohmann::json State() {
        nlohmann::json s = Run("state");
        for (const auto& m : s["messages"]) messages.push_back(m["text"].get<std::string>());
        for (const auto& n : s["sounds"]) sounds.push_back(n.get<std::string>());
        return s;
    }

    int CountMessages(const std::string& text) const {
        int n = 0;
        for (const auto& m : messages) n += m == text ? 1 : 0;
        return n;
    }

    engine::SceneDirector director;
    engine::HeadlessDriver driver{director};
    std::vector<std::string> messages;
    std::vector<std::string> sounds;
    // Every command run, in order: a driver script that replays this game.
    std::vector<std::string> commands;
};
