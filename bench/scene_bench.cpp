// A scene tick with 1,000 nodes (a few with per-frame components) and 100 running
// sequences: the fixed cost every frame of the game pays before its own logic.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"

namespace {

struct Spinner final : engine::Component {
    float angle = 0;
    void Update(float dt) override { angle += dt * 90.0f; }
};

struct Fader final : engine::Component {
    float alpha = 0;
    engine::Sequence Fade() {
        for (;;) {
            for (float t = 0; t < 1.0f; t += co_await engine::NextFrame()) alpha = t;
            co_await engine::WaitSeconds(0.5f);
        }
    }
};

void BuildScene(engine::Scene& scene) {
    for (int i = 0; i < 100; ++i) {
        engine::Node* group = scene.CreateNode("Group" + std::to_string(i));
        for (int j = 0; j < 9; ++j) {
            engine::Node* n = group->CreateChild("Item" + std::to_string(j));
            if (j == 0) n->AddComponent<Spinner>();
        }
        auto* f = group->AddComponent<Fader>();
        scene.Begin();
        f->StartSequence(f->Fade());
    }
}

void SceneTick1000Nodes100Sequences(benchmark::State& state) {
    engine::Scene scene("Bench", nullptr, 1);
    BuildScene(scene);
    for (auto _ : state) {
        scene.Tick(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["sequences"] = static_cast<double>(scene.RunningSequenceCount());
}
BENCHMARK(SceneTick1000Nodes100Sequences);

}  // namespace
