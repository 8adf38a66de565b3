// tests/scenarios/FoundInScene.h — a component of the running game scene, for the scenarios
// that change or read the game where no tap reaches (the record's fields, a drawn listing).
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/scenarios/ScenarioDriver.h"

namespace foundinscene {

// The component of type T in the running game scene; the test fails when the scene has none
// (and the caller gets a stand-in that belongs to no scene).
template <typename T>
T& Found(engine::Scene& scene) {
    T* found = scene.FindComponent<T>();
    if (!found) {
        ADD_FAILURE() << "the game scene has no such component";
        static T none;
        return none;
    }
    return *found;
}

inline engine::Scene& SceneOf(ScenarioDriver& game) { return *game.director.current(); }

}  // namespace foundinscene
