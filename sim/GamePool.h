// sim/GamePool.h — plays many games of one strategy in worker processes, one per core.
//
// The game keeps process-wide single instances (the feed, the sound player, the
// loader), so one process plays its games one after another; workers hand back one JSON
// line per game through a pipe. Game i plays with seed + i whatever the number of
// workers, so a run can be repeated exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimCity.h"
#include "sim/SimGame.h"

namespace sim {

struct PoolOptions {
    std::string strategy = "sensible";
    int games = 10;
    std::uint32_t seed = 1;
    int days = 30;
    int jobs = 0;          // 0: one per core
    bool soak = false;     // check SoakCheck's rules after every frame
    bool progress = false; // a progress bar on standard error
};

struct PoolRun {
    std::vector<GameResult> results;  // in the order they finished
    bool workersOk = true;
    double wallSeconds = 0.0;
    int jobs = 0;
};

class GamePool {
public:
    static PoolRun Run(const PoolOptions& options, const SimCity& city);
};

}  // namespace sim
