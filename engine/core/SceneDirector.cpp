#include "engine/core/SceneDirector.h"

#include "engine/core/Node.h"

namespace engine {

void SceneDirector::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneDirector::Load(const std::string& name) {
    const auto it = builders_.find(name);
    if (it == builders_.end()) return false;
    // Each build gets its own generator, seeded from the director's seed and the number
    // of loads, so a headless run with a fixed seed replays exactly.
    auto next = std::make_unique<Scene>(name, this, seed_ + static_cast<std::uint32_t>(loads_) * 7919u);
    ++loads_;
    if (scene_) {
        const auto survivors = scene_->survivors_;
        for (Node* top : survivors) scene_->TransferTo(top, *next);
        scene_.reset();
    }
    scene_ = std::move(next);
    it->second(*scene_);
    scene_->Begin();
    return true;
}

void SceneDirector::Tick(float dt) {
    if (!scene_) return;
    scene_->Tick(dt);
    if (requested_) {
        const std::string name = std::move(*requested_);
        requested_.reset();
        Load(name);
    }
    if (scene_) scene_->LateFrame();
}

}  // namespace engine
