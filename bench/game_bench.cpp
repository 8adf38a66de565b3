// The game's own costs on the real game scene: the frames a player sits through (idle,
// still, the busiest), a whole month as the headless driver plays it, the route search,
// a save and a load, and the parts that a frame is made of.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "engine/store/SqliteStore.h"
#include "game/phone/MessageManager.h"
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
    g.statues->IsTimeNaturalPass = false;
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
    g.statues->IsCheckStatueDuringTimePass = false;
    long frame = 0;
    bench::AllocationCounter allocations;
    for (auto _ : state) {
        if (!g.statues->IsTimeAtPassing) {
            g.statues->AddTime(600, false);
            g.statues->SetStatue(game::FourStatues(0, 0, 5, 5));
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

// ---- a save and a load ----

// A record of the saved game's shape and size: every status, the clock, an entry per
// item, the weather of every day and a box of cards.
nlohmann::json RecordSizedJson() {
    using nlohmann::json;
    json items = json::array();
    for (int i = 0; i < 24; ++i) {
        items.push_back({{"id", i}, {"type", i % 4}, {"realPrice", 35.5 + i},
                         {"realSoldTime", {{"_days", 3}, {"_hours", 14}, {"_minutes", 30}}}, {"sellingText", ""}});
    }
    json weather = json::array();
    for (int d = 0; d < 31; ++d) weather.push_back(d % 4);
    json characters = json::array();
    for (int i = 0; i < 16; ++i) {
        characters.push_back({{"id", i}, {"amount", i % 3}, {"icon", 1000 + i}, {"BackImage", 2000 + i},
                              {"characterObject", 3000 + i}, {"type", i % 3}});
    }
    return {{"playerPrefsKey", "AutoSave"}, {"IsSaved", true}, {"TimeMulti", 15.0}, {"TimePassingMulti", 5},
            {"IsTimeNaturalPass", true}, {"IsCheckStatueBeforeAction", true}, {"BasicHotness", 18.0},
            {"statues", {{"Money", 312.5}, {"Hotness", 31.2}, {"Energy", 64.0}, {"Water", 58.0}}},
            {"_cTime", {{"_days", 11}, {"_hours", 22}, {"_minutes", 40}}}, {"itemsSaveList", items},
            {"NextForceSleepTime", {{"_days", 12}, {"_hours", 2}, {"_minutes", 0}}}, {"weatherList", weather},
            {"nowPointIndex", 3}, {"dateSum", 1}, {"moneySum", 120.0}, {"layer", 4}, {"characterList", characters},
            {"backImageId", 2}, {"strengthValue", 80.0}, {"_stoneNumber", 1600}, {"IsSignToday", true},
            {"IsMonthCard", false}, {"IsFirstCharge", true}, {"IsFirstIntro", false}, {"faintNumber", 1},
            {"isPaidDebt", true}, {"BGMvolume", 0.5}, {"sfxVolume", 0.5}};
}

// The desktop store in a folder of its own, removed again at the end.
struct ScratchStore {
    std::filesystem::path folder;
    std::unique_ptr<engine::SqliteStore> store;

    ScratchStore() {
        folder = std::filesystem::temp_directory_path() / ("heatwave-bench-" + std::to_string(::getpid()));
        std::string error;
        store = engine::SqliteStore::Open((folder / "store.db").string(), &error);
        if (!store) std::fprintf(stderr, "store: %s\n", error.c_str());
    }
    ~ScratchStore() {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// A save: the record written as JSON text and stored under the automatic slot's key, one
// durable transaction each.
void SaveRecord(benchmark::State& state) {
    ScratchStore s;
    if (!s.store) {
        state.SkipWithError("the store did not open");
        return;
    }
    const nlohmann::json record = RecordSizedJson();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = record.dump();
        bytes = text.size();
        if (!s.store->SetString("AutoSave", text)) state.SkipWithError("the write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveRecord)->Unit(benchmark::kMicrosecond);

// A load: the stored text read back and parsed.
void LoadRecord(benchmark::State& state) {
    ScratchStore s;
    if (!s.store || !s.store->SetString("AutoSave", RecordSizedJson().dump())) {
        state.SkipWithError("the store did not open");
        return;
    }
    for (auto _ : state) {
        const nlohmann::json record = nlohmann::json::parse(s.store->GetString("AutoSave"), nullptr, false);
        if (record.is_discarded()) state.SkipWithError("the stored text did not parse");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(LoadRecord)->Unit(benchmark::kMicrosecond);

// ---- parts of a frame ----

void StatueManagerIdle(benchmark::State& state) {
    BenchGame g;
    for (auto _ : state) {
        g.statues->Update(kFrame);
        g.TopUp();
    }
}
BENCHMARK(StatueManagerIdle);

void StatueManagerDuringPass(benchmark::State& state) {
    BenchGame g;
    g.statues->IsCheckStatueDuringTimePass = false;
    for (auto _ : state) {
        if (!g.statues->IsTimeAtPassing) {
            g.statues->AddTime(600, false);
            g.statues->SetStatue(game::FourStatues(0, 0, 5, 5));
        }
        g.statues->Update(kFrame);
        g.TopUp();
    }
}
BENCHMARK(StatueManagerDuringPass);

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
