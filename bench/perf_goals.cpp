// perf_goals — runs the game's benchmarks that have a goal (bench/game_bench.cpp) and
// prints each figure beside its goal, as `make perf` shows them.
//   perf_goals [--web-gzip-bytes=N|none] [Google Benchmark flags]
// The web download size is measured by the caller (the sum of the gzip -9 sizes of the
// web build's files) and handed in, since this program knows nothing of the web build.
// Each benchmark runs three times and the fastest run counts: the machine is shared, and
// what is asked is what the game costs, not how busy the neighbours were.
// Exits 0 whether or not the goals are met: it reports, it does not judge a build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the fastest run of each benchmark while the console shows them as usual.
class KeepingReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& r : reports) {
            if (r.run_type != Run::RT_Iteration) continue;
            if (r.error_occurred) {
                errors[r.run_name.function_name] = r.error_message;
                continue;
            }
            const std::string name = r.run_name.function_name;
            const auto it = runs.find(name);
            if (it == runs.end() || r.GetAdjustedRealTime() < it->second.GetAdjustedRealTime()) runs[name] = r;
        }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, Run> runs;
    std::map<std::string, std::string> errors;
};

// Seconds per iteration of a run.
double Seconds(const benchmark::BenchmarkReporter::Run& r) {
    return r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
}

struct Line {
    std::string what;
    std::string measured;
    std::string goal;
    const char* verdict;  // "ok", "MISSED" or "" when there is no goal
};

std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "1 234 567": large counts read at a glance.
std::string Grouped(double value) {
    std::string digits = std::to_string(static_cast<long long>(value + 0.5));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

}  // namespace

int main(int argc, char** argv) {
    std::string webBytes = "none";
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const char* const prefix = "--web-gzip-bytes=";
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) {
            webBytes = argv[i] + std::strlen(prefix);
        } else {
            args.push_back(argv[i]);
        }
    }
    bool repetitionsGiven = false;
    for (const char* a : args) repetitionsGiven = repetitionsGiven || std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    std::string threeTimes = "--benchmark_repetitions=3";
    if (!repetitionsGiven) args.push_back(threeTimes.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(
        &reporter, "^(IdleFrame|StillFrame|BusiestFrame|WholeGame|RouteSearch|CardDrawOfTen|SaveRecord|LoadRecord|LoadGame)(/.*)?$");

    std::vector<Line> lines;
    const auto find = [&](const char* name) -> const benchmark::BenchmarkReporter::Run* {
        const auto it = reporter.runs.find(name);
        if (it != reporter.runs.end()) return &it->second;
        const auto e = reporter.errors.find(name);
        lines.push_back({name, e != reporter.errors.end() ? "failed: " + e->second : "not run", "", "MISSED"});
        return nullptr;
    };
    const auto atMost = [](double value, double goal) { return value <= goal ? "ok" : "MISSED"; };

    if (const auto* r = find("WholeGame")) {
        const double s = Seconds(*r);
        lines.push_back({"whole game: 30 days, driver frames of 1/60 s, one thread", Format("%.3f s", s),
                         "at most 0.35 s", atMost(s, 0.35)});
    }
    if (const auto* r = find("IdleFrame")) {
        const double us = Seconds(*r) * 1e6;
        lines.push_back({"idle frame: the game as it starts, natural time running", Format("%.3f us", us),
                         "at most 2 us", atMost(us, 2.0)});
        lines.push_back({"idle frames per second, headless", Grouped(1e6 / us), "at least 500,000",
                         1e6 / us >= 500000 ? "ok" : "MISSED"});
        const auto allocs = r->counters.find("allocs/frame");
        if (allocs != r->counters.end()) {
            lines.push_back({"heap allocations per idle frame", Format("%.3f", allocs->second.value), "", ""});
        }
    }
    if (const auto* r = find("StillFrame")) {
        const double us = Seconds(*r) * 1e6;
        lines.push_back({"still frame: nothing the player can see changes", Format("%.3f us", us),
                         "at most 0.5 us", atMost(us, 0.5)});
    }
    if (const auto* r = find("BusiestFrame")) {
        lines.push_back({"busiest frame: a pass, a full feed, an open page", Format("%.2f us", Seconds(*r) * 1e6),
                         "", ""});
    }
    if (const auto* r = find("RouteSearch")) {
        lines.push_back({"route search: one trip's shortest route", Format("%.3f us", Seconds(*r) * 1e6), "", ""});
    }
    if (const auto* r = find("CardDrawOfTen")) {
        lines.push_back({"card draw of ten", Format("%.3f us", Seconds(*r) * 1e6), "", ""});
    }
    if (const auto* r = find("SaveRecord")) {
        const double ms = Seconds(*r) * 1e3;
        lines.push_back({"save: the game's record gathered and written to the SQLite store", Format("%.3f ms", ms),
                         "under 1 ms", ms < 1.0 ? "ok" : "MISSED"});
    }
    if (const auto* r = find("LoadRecord")) {
        const double ms = Seconds(*r) * 1e3;
        lines.push_back({"load: that record read back, parsed and checked", Format("%.3f ms", ms), "under 1 ms",
                         ms < 1.0 ? "ok" : "MISSED"});
    }
    if (const auto* r = find("LoadGame")) {
        lines.push_back({"loading a game: the record read, the game scene rebuilt", Format("%.3f ms", Seconds(*r) * 1e3),
                         "", ""});
    }
    if (webBytes == "none" || webBytes.empty()) {
        lines.push_back({"web download: a first visit, gzip -9", "make web first", "at most 1.5 MB", ""});
    } else {
        const double mb = std::strtod(webBytes.c_str(), nullptr) / 1e6;
        lines.push_back({"web download: a first visit, gzip -9", Format("%.3f MB", mb), "at most 1.5 MB",
                         atMost(mb, 1.5)});
    }

    std::size_t width = 0;
    for (const Line& l : lines) width = std::max(width, l.what.size());
    std::printf("\n%-*s  %14s  %-18s %s\n", static_cast<int>(width), "figure (fastest of the runs)", "measured",
                "goal", "");
    for (const Line& l : lines) {
        std::printf("%-*s  %14s  %-18s %s\n", static_cast<int>(width), l.what.c_str(), l.measured.c_str(),
                    l.goal.c_str(), l.verdict);
    }
    benchmark::Shutdown();
    return 0;
}
