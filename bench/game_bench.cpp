// The game's own costs on the real game scene: the frames a player sits through (idle,
// still, the busiest), a whole month as the headless driver plays it, the route search,
// a card draw of ten, a save, a load and a loaded game, and the parts that a frame is
// made of.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/StoredRecord.h"
#include "game/feedback/MessageManager.h"
#include "game/sidegame/DrawCardManager.h"
#include "game/world/PointNavigation.h"

namespace {

using bench::BenchGame;
using bench::kFrame;

// ---- frames ----

// The game as it starts, the player doing nothing: natural time runs, so the clock, the
// header and the body move every few frames.
void IdleFrame(benchmark::State& state) {
    BenchGame g;
    bench::AllocationCounter allocations;
    for (auto _ : state) {
        g.director.Tick(kFrame);
        g.TopUp();
    }
    state.counters["allocs/frame"] = allocations.PerIteration(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(IdleFrame);

// A frame in which nothing the player could see changes: natural time is off (as while
// the settings page pauses it), nothing runs.
void StillFrame(benchmark::State& state) {
    BenchGame g;
    g.statues->ToggleSetTimePass(false);
    bench::AllocationCounter allocations;
    for (auto _ : state) g.director.Tick(kFrame);
    state.counters["allocs/frame"] = allocations.PerIteration(state.iterations());
}
BENCHMARK(StillFrame);

// The busiest steady play: an activity's pass runs (the clock at five times its speed,
// the statuses moving every frame), the weather page is open over the phone, and the
// feed is full, with a new notice every second pushing the oldest row out.
void BusiestFrame(benchmark::State& state) {
    BenchGame g;
    game::MessageManager* feed = game::MessageManager::instance;
    if (g.Run("tap Phone/Screen/Apps/WeatherButton").find("\"ok\":true") == std::string::npos) {
        state.SkipWithError("the weather page did not open");
        return;
    }
    for (int i = 0; i < feed->maxMessageLength + 5; ++i) {
        feed->AddMessage(game::IconType::health, "检测到您电解质失衡，请注意补水！", 1.0e6f);
    }
    g.driver.RunFrames(600, kFrame);  // every notice is in, the page has opened
    g.statues->IsCheckStatusDuringTimePass = false;
    long frame = 0;
    bench::AllocationCounter allocations;
    for (auto _ : state) {
        if (!g.statues->IsTimeAtPassing) {
            g.statues->AddTime(600, false);
            g.statues->SetStatuses(game::FourStatuses(0, 0, 5, 5));
        }
        if (++frame % 60 == 0) feed->AddMessage(game::IconType::money, "近期收支：您收入了￥90!", 1.0e6f);
        g.director.Tick(kFrame);
        g.TopUp();
        if ((frame & 1023) == 0) feed->TakePosted();
    }
    state.counters["allocs/frame"] = allocations.PerIteration(state.iterations());
}
BENCHMARK(BusiestFrame);

// ---- a whole game ----

// A whole month played by the headless driver as the simulator plays it: frames of the
// driver's default length, a second of play per command, the body kept out of a faint so
// that the clock runs all thirty days (the forced sleeps pass as they do for a player).
void WholeGame(benchmark::State& state) {
    long frames = 0;
    int days = 0;
    for (auto _ : state) {
        BenchGame g;
        const engine::Scene* scene = g.director.current();
        frames = 0;
        while (g.director.current() == scene && g.statues->NowTime().Days() < 30 && frames < 10'000'000) {
            g.Run("frames 60");
            frames += 60;
            g.TopUp();
        }
        days = g.director.current() == scene ? g.statues->NowTime().Days() : -1;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["days"] = days;  // -1: the game left its scene (an ending) before day 30
    if (days < 30) state.SkipWithError("the month did not run to day 30");
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same month in frames of a tenth of a second: a coarser clock for balance runs.
void WholeMonthCoarseFrames(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        BenchGame g;
        const engine::Scene* scene = g.director.current();
        frames = 0;
        while (g.director.current() == scene && g.statues->NowTime().Days() < 30 && frames < 1'000'000) {
            g.director.Tick(0.1f);
            ++frames;
            g.TopUp();
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(WholeMonthCoarseFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the route search ----

// One search per iteration, every pair of places in turn, on foot and by taxi.
void RouteSearch(benchmark::State& state) {
    BenchGame g;
    auto* nav = g.director.current()->FindComponent<game::PointNavigation>();
    const int n = static_cast<int>(nav->wayPoints.size());
    const game::PointNavigation& map = *nav;
    int from = 0, to = 1, minutes = 0;
    bool taxi = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.FindRoute(from, to, minutes));
        if (++to == n) {
            to = 0;
            if (++from == n) {
                from = 0;
                taxi = !taxi;
                nav->SetTaxi(taxi);
            }
        }
    }
    state.counters["places"] = n;
}
BENCHMARK(RouteSearch);

// ---- the card draw ----

// A draw of ten: ten cards picked by rarity, counted into the box and shown in their
// slots, with the draw's sound (the page's flash and slide are frames, measured above).
void CardDrawOfTen(benchmark::State& state) {
    BenchGame g;
    auto* draw = g.director.current()->FindComponent<game::DrawCardManager>();
    if (!draw) {
        state.SkipWithError("the scene has no card draw");
        return;
    }
    for (auto _ : state) {
        draw->GetTenCards();
        benchmark::DoNotOptimize(draw->LastTen().data());
    }
    state.counters["cards"] = static_cast<double>(draw->LastTen().size());
}
BENCHMARK(CardDrawOfTen);

// ---- a save and a load ----

// The desktop store in a folder of its own, removed again at the end; games built while
// it lives keep their saves in it.
struct ScratchStore {
    std::filesystem::path folder;

    ScratchStore() {
        folder = std::filesystem::temp_directory_path() / ("heatwave-bench-" + std::to_string(::getpid()));
        const std::string path = (folder / "store.db").string();
        game::GameLoader::openStore = [path] {
            std::string error;
            auto store = engine::SqliteStore::Open(path, &error);
            if (!store) return engine::OpenedStore{std::make_unique<engine::MemoryStore>(), "", error};
            return engine::OpenedStore{std::move(store), {}, {}};
        };
    }
    ~ScratchStore() {
        game::GameLoader::PlayWithoutSaves();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// A game a few days in, with its saves in the SQLite store, as a player's would be.
struct SavingGame {
    ScratchStore scratch;
    BenchGame game{"desktop", /*keepStore=*/true};
    game::SaveManager* saves = game.director.current()->FindComponent<game::SaveManager>();
    engine::Store* store = game::GameLoader::Store();

    SavingGame() {
        for (int hour = 0; hour < 72; ++hour) {  // three days of natural time, the body kept up
            game.driver.RunFrames(240, kFrame);
            game.TopUp();
        }
    }
    bool Ready() const { return saves && dynamic_cast<engine::SqliteStore*>(store) != nullptr; }
};

// A save: the scene's record gathered from its components, written as JSON text and
// stored under the automatic slot's key in one durable SQLite transaction.
void SaveRecord(benchmark::State& state) {
    SavingGame g;
    if (!g.Ready()) {
        state.SkipWithError("no SaveManager or no SQLite store");
        return;
    }
    for (auto _ : state) {
        g.saves->SaveData(game::SaveManager::kAutoSaveKey);
        if (!g.saves->LastSaveWritten()) state.SkipWithError("the write failed");
    }
    state.counters["bytes"] = static_cast<double>(g.store->GetString(game::SaveManager::kAutoSaveKey).size());
}
BENCHMARK(SaveRecord)->Unit(benchmark::kMicrosecond);

// A load: the stored text read back, parsed and checked into a record, the way the loader
// and the slots read one before a game is rebuilt from it.
void LoadRecord(benchmark::State& state) {
    SavingGame g;
    if (!g.Ready()) {
        state.SkipWithError("no SaveManager or no SQLite store");
        return;
    }
    g.saves->SaveData(game::SaveManager::kAutoSaveKey);
    for (auto _ : state) {
        const game::StoredRead read = game::StoredRecord::Read(*g.store, game::SaveManager::kAutoSaveKey);
        if (!read.found || !read.read.ok()) state.SkipWithError("the record did not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(LoadRecord)->Unit(benchmark::kMicrosecond);

// Loading a game as the player does: the record read and the whole game scene rebuilt
// from it at the end of the frame.
void LoadGame(benchmark::State& state) {
    SavingGame g;
    if (!g.Ready()) {
        state.SkipWithError("no SaveManager or no SQLite store");
        return;
    }
    g.saves->SaveData(game::SaveManager::kAutoSaveKey);
    for (auto _ : state) {
        auto* saves = g.game.director.current()->FindComponent<game::SaveManager>();
        saves->LoadData(game::SaveManager::kAutoSaveKey);
        g.game.director.Tick(kFrame);
    }
    g.game.statues = g.game.director.current()->FindComponent<game::StatusManager>();
}
BENCHMARK(LoadGame)->Unit(benchmark::kMillisecond);

// ---- parts of a frame ----

void StatusManagerIdle(benchmark::State& state) {
    BenchGame g;
    for (auto _ : state) {
        g.statues->Update(kFrame);
        g.TopUp();
    }
}
BENCHMARK(StatusManagerIdle);

void StatusManagerDuringPass(benchmark::State& state) {
    BenchGame g;
    g.statues->IsCheckStatusDuringTimePass = false;
    for (auto _ : state) {
        if (!g.statues->IsTimeAtPassing) {
            g.statues->AddTime(600, false);
            g.statues->SetStatuses(game::FourStatuses(0, 0, 5, 5));
        }
        g.statues->Update(kFrame);
        g.TopUp();
    }
}
BENCHMARK(StatusManagerDuringPass);

void HundredNotificationsThenAFrame(benchmark::State& state) {
    BenchGame g;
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

}  // namespace
