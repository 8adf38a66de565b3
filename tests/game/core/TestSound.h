// tests/game/core/TestSound.h — a sound player with silent clips, for asserting which
// named sounds a component plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/feedback/AudioManager.h"

namespace game_test {

// Declare it before the scene in a fixture: the clips must outlive the sources.
struct TestSound {
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    game::AudioManager* audio = nullptr;

    const engine::AudioClip* Clip(const std::string& name) {
        clips.push_back(std::make_unique<engine::AudioClip>(engine::AudioClip::Silence(name, 22050, 0.05f)));
        return clips.back().get();
    }

    void Attach(engine::Scene& scene, const std::vector<std::string>& effects) {
        engine::Node* n = scene.CreateNode("Audio");
        audio = n->AddComponent<game::AudioManager>();
        audio->audioSource = n->AddComponent<engine::AudioSource>();
        audio->sfxAudioSource = n->AddComponent<engine::AudioSource>();
        int id = 0;
        for (const std::string& name : effects) audio->sfxList.push_back({id++, name, Clip(name)});
        Played();
    }

    // Names of the clips played since the last call.
    static std::vector<std::string> Played() { return engine::AudioBackend::Get().TakePlayedNames(); }
};

}  // namespace game_test
