// The game's own per-frame costs on the real game scene: the status manager idle (natural
// time), during an activity, a burst of notifications, and a whole idle frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "game/core/StatueManager.h"
#include "game/persistence/GetSaveBeforeLoad.h"
#include "game/phone/IntroContent.h"
#include "game/phone/MessageManager.h"
#include "game/scene/Scenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    engine::SceneDirector director{1};
    game::StatueManager* statues = nullptr;

    Game() {
        engine::Device::UseProfile("desktop");
        game::GetSaveBeforeLoad::PlayWithoutSaves();
        game::RegisterScenes(director);
        director.Load(game::kFirstScene);
        director.Tick(kFrame);  // the loader hands over to the game scene
        game::IntroContent::SkipIn(*director.current());
        statues = director.current()->FindComponent<game::StatueManager>();
    }
};

void StatueManagerIdle(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        g.statues->Update(kFrame);
        // Keep the body out of the faint for the whole run.
        if (g.statues->PlayerWater() < 50) g.statues->SetPlayerWater(100);
        if (g.statues->PlayerEnergy() < 50) g.statues->SetPlayerEnergy(100);
    }
}
BENCHMARK(StatueManagerIdle);

void StatueManagerDuringPass(benchmark::State& state) {
    Game g;
    g.statues->IsCheckStatueDuringTimePass = false;
    for (auto _ : state) {
        if (!g.statues->IsTimeAtPassing) {
            g.statues->AddTime(600, false);
            g.statues->SetStatue(game::FourStatues(0, 0, 5, 5));
        }
        g.statues->Update(kFrame);
        if (g.statues->PlayerWater() < 50) g.statues->SetPlayerWater(100);
        if (g.statues->PlayerEnergy() < 50) g.statues->SetPlayerEnergy(100);
    }
}
BENCHMARK(StatueManagerDuringPass);

void HundredNotificationsThenAFrame(benchmark::State& state) {
    Game g;
    game::MessageManager* feed = game::MessageManager::instance;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            feed->AddMessage(game::IconType::health, "检测到您电解质失衡，请注意补水！");
        }
        g.director.Tick(kFrame);
        state.PauseTiming();
        for (int i = 0; i < 600; ++i) g.director.Tick(kFrame);  // let the feed settle
        feed->TakePosted();
        state.ResumeTiming();
    }
}
BENCHMARK(HundredNotificationsThenAFrame)->Iterations(50);

void GameSceneIdleFrame(benchmark::State& state) {
    Game g;
    g.statues->IsTimeNaturalPass = false;
    for (auto _ : state) g.director.Tick(kFrame);
}
BENCHMARK(GameSceneIdleFrame);

void GameSceneNaturalTimeFrame(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        g.director.Tick(kFrame);
        if (g.statues->PlayerWater() < 50) g.statues->SetPlayerWater(100);
        if (g.statues->PlayerEnergy() < 50) g.statues->SetPlayerEnergy(100);
    }
}
BENCHMARK(GameSceneNaturalTimeFrame);

}  // namespace

namespace {

// A whole month of natural time in frames of a tenth of a second, the body kept topped up
// so that no faint stops the clock: what a headless balance run pays for one game.
void WholeMonthHeadless(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        long frames = 0;
        while (g.statues->NowTime().Days() < 30 && frames < 1'000'000) {
            g.director.Tick(0.1f);
            ++frames;
            if (g.statues->PlayerWater() < 50) g.statues->SetPlayerWater(100);
            if (g.statues->PlayerEnergy() < 50) g.statues->SetPlayerEnergy(100);
        }
        state.counters["frames"] = static_cast<double>(frames);
    }
}
BENCHMARK(WholeMonthHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
