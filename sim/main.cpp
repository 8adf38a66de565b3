// heatwave-sim — plays whole games headless through the real scenes and reports how
// they went, so that the game's balance is checked with evidence.
//
//   heatwave-sim --games N --seed S --strategy NAME [--days D] [--jobs J] [--json]
//                [--content DIR]
//
// Games run in worker processes, one per core: the game keeps process-wide single
// instances (the feed, the sound player, the loader), so games in one process must run
// one after another. Game i plays with seed S + i, whatever the number of workers, so a
// run is repeatable. --content points the game at another content folder (a retuned
// copy) without rebuilding. --soak checks the rules of SoakCheck.h after every frame
// and fails naming the seed and the rule of any game that breaks one. --chart draws the
// month in review of the first game (seed S) as the ending screen shows it. --check plays
// --games games of every strategy and checks the balance targets (BalanceCheck.h).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/core/DataFiles.h"
#include "engine/core/Device.h"
#include "game/scene/ContentCheck.h"
#include "sim/BalanceCheck.h"
#include "sim/ChartPicture.h"
#include "sim/GamePool.h"
#include "sim/SimCity.h"
#include "sim/SimGame.h"
#include "sim/SimReport.h"
#include "sim/Strategy.h"

namespace {

struct Options {
    int games = 10;
    std::uint32_t seed = 1;
    std::string strategy = "sensible";
    int days = 30;
    int jobs = 0;
    bool json = false;
    bool soak = false;
    bool check = false;
    std::string content;
    std::string chart;
};

void Usage() {
    std::fputs(
        "usage: heatwave-sim [--games N] [--seed S] [--strategy NAME] [--days D] [--jobs J] [--json]\n"
        "                    [--content DIR] [--soak] [--chart FILE.png] [--check]\n"
        "strategies:",
        stderr);
    for (const std::string& n : sim::Strategy::Names()) std::fprintf(stderr, " %s", n.c_str());
    std::fputs("\n", stderr);
}

bool ParseInt(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        long v = 0;
        if (a == "--json") {
            o.json = true;
        } else if (a == "--soak") {
            o.soak = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--help" || a == "-h") {
            return false;
        } else if (!hasValue) {
            std::fprintf(stderr, "heatwave-sim: %s needs a value\n", a.c_str());
            return false;
        } else if (a == "--games" && ParseInt(argv[++i], 1, 1000000, v)) {
            o.games = static_cast<int>(v);
        } else if (a == "--seed" && ParseInt(argv[++i], 0, 4294967295L, v)) {
            o.seed = static_cast<std::uint32_t>(v);
        } else if (a == "--days" && ParseInt(argv[++i], 1, 30, v)) {
            o.days = static_cast<int>(v);
        } else if (a == "--jobs" && ParseInt(argv[++i], 1, 1024, v)) {
            o.jobs = static_cast<int>(v);
        } else if (a == "--strategy") {
            o.strategy = argv[++i];
        } else if (a == "--content") {
            o.content = argv[++i];
        } else if (a == "--chart") {
            o.chart = argv[++i];
        } else {
            std::fprintf(stderr, "heatwave-sim: bad option or value: %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o) || !sim::Strategy::Make(o.strategy)) {
        if (!sim::Strategy::Make(o.strategy)) std::fprintf(stderr, "heatwave-sim: unknown strategy %s\n", o.strategy.c_str());
        Usage();
        return 2;
    }
    engine::DataFiles::SetExecutablePath(argv[0]);
    if (!o.content.empty()) {
        // The game falls back to the shipped content when the folder it is pointed at is
        // not there; a check of a mistyped folder must not pass on the shipped one.
        std::error_code error;
        if (!std::filesystem::is_directory(o.content, error)) {
            std::fprintf(stderr, "heatwave-sim: --content %s is not a folder\n", o.content.c_str());
            return 2;
        }
        setenv("HEATWAVE_CONTENT", o.content.c_str(), 1);
    }
    const std::string contentDir = engine::DataFiles::Folder("content");
    if (contentDir.empty()) {
        std::fputs("heatwave-sim: no content folder found\n", stderr);
        return 1;
    }
    // A balance run on content the game would refuse to start on measures nothing.
    if (const std::vector<std::string> problems = game::ContentCheck::Folder(contentDir); !problems.empty()) {
        std::fprintf(stderr, "heatwave-sim: %s", game::ContentCheck::Report(problems, contentDir).c_str());
        return 1;
    }
    engine::Device::UseProfile("desktop");
    const sim::SimCity city = sim::SimCity::Load(contentDir);
    if (o.check) {
        std::printf("balance of %s, %d games of each strategy:\n", contentDir.c_str(), o.games);
        const bool ok = sim::BalanceCheck::Run(city, o.games, o.seed, o.jobs);
        std::puts(ok ? "balance: every judged target holds" : "balance: a target fails");
        return ok ? 0 : 1;
    }

    sim::PoolOptions pool;
    pool.strategy = o.strategy;
    pool.games = o.games;
    pool.seed = o.seed;
    pool.days = o.days;
    pool.jobs = o.jobs;
    pool.soak = o.soak;
    pool.progress = isatty(STDERR_FILENO) && !o.json;
    const sim::PoolRun run = sim::GamePool::Run(pool, city);
    const std::vector<sim::GameResult>& results = run.results;
    const bool workersOk = run.workersOk;
    const double wall = run.wallSeconds;
    const int jobs = run.jobs;
    const sim::SimSummary summary = sim::SimReport::Summarise(results);
    if (o.json) {
        nlohmann::json out{{"strategy", o.strategy}, {"seed", o.seed}, {"processes", jobs}, {"wallSeconds", wall},
                           {"summary", sim::SimReport::ToJson(summary)}};
        nlohmann::json games = nlohmann::json::array();
        for (const auto& r : results) games.push_back(sim::SimReport::ToJson(r));
        out["games"] = std::move(games);
        std::puts(out.dump().c_str());
    } else {
        std::fputs(sim::SimReport::Table(o.strategy, summary, wall, jobs).c_str(), stdout);
    }
    std::fflush(stdout);
    if (!o.chart.empty()) {
        const auto first = std::find_if(results.begin(), results.end(), [&](const auto& r) { return r.seed == o.seed; });
        if (first == results.end()) {
            std::fputs("heatwave-sim: the first game did not finish, so there is no chart\n", stderr);
            return 1;
        }
        const std::string caption = o.strategy + " · 种子 " + std::to_string(o.seed) + " · 到达第" +
                                    std::to_string(first->day + 1) + "日";
        if (sim::ChartPicture::Write(game::MonthHistory::FromJson(first->history), caption, o.chart) != 0) return 1;
        std::fprintf(stderr, "heatwave-sim: chart written to %s\n", o.chart.c_str());
    }
    int broken = 0;
    for (const auto& r : results) {
        if (r.broken.empty()) continue;
        ++broken;
        std::fprintf(stderr, "heatwave-sim: seed %u broke a rule: %s\n", r.seed, r.broken.c_str());
    }
    if (o.soak) std::fprintf(stderr, "soak: %d of %zu games broke a rule\n", broken, results.size());
    if (broken > 0) return 1;
    if (!workersOk || static_cast<int>(results.size()) != o.games) {
        std::fprintf(stderr, "heatwave-sim: %d of %d games finished; a worker failed\n",
                     static_cast<int>(results.size()), o.games);
        return 1;
    }
    return 0;
}
