// tests/scenarios/ScenarioDriver.h — plays the real game scenes through the headless
// driver, the way the command-line driver and the web hook do.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/scene/Scenes.h"

class ScenarioDriver {
public:
    explicit ScenarioDriver(std::uint32_t seed = 1, const char* device = "desktop") : director(seed) {
        engine::Device::UseProfile(device);
        game::RegisterScenes(director);
        director.Load(game::kFirstScene);
        game::ConnectDriver(driver);
        Run("frames 1");  // the loader hands over to the game scene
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
