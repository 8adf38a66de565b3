// engine/core/SceneDirector.h — owns the current scene and rebuilds scenes by name.
//
// Scenes are registered as builder functions. A load requested during a frame happens
// after that frame's Tick: the old scene is destroyed whole (its components get
// OnDestroy) and the named one is built fresh and begun, except for the top-level nodes
// whose components asked to survive loads, which move into the new scene first with
// their running sequences.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class SceneDirector {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneDirector(std::uint32_t seed = 1) : seed_(seed) {}

    void Register(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

    // Builds the named scene now (used once at start-up). Returns false for a name that
    // is not registered.
    bool Load(const std::string& name);
    void RequestLoad(std::string name) { requested_ = std::move(name); }

    // One frame: Tick, a requested load, then LateFrame on the current scene.
    void Tick(float dt);

    Scene* current() const { return scene_.get(); }
    std::uint64_t loads() const { return loads_; }

private:
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> requested_;
    std::uint32_t seed_;
    std::uint64_t loads_ = 0;
};

}  // namespace engine
