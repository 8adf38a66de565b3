/*
 * Forks workers that each play a share of the games and send results back as JSON lines, while the
 * parent polls all the pipes and gathers whole lines into one PoolRun. The parent reads until
 * every pipe reports its end, and only then waits for the children, so a worker blocked on a full
 * pipe is always drained first. A failed pipe, fork or worker, or a result count that differs from
 * the games asked for, clears workersOk but keeps the results that arrived.
 */
#include "sim/GamePool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

#include "sim/SimReport.h"
#include "sim/Strategy.h"

namespace sim {

namespace {

// One worker: plays games first, first + step, ... and writes one JSON line per game.
[[noreturn]] void Worker(const PoolOptions& o, const SimCity& city, int first, int step, int fd) {
    // With 3 workers and 10 games, worker 1 plays games 1, 4 and 7; the strides never overlap, so
    // no game is played twice.
    for (int i = first; i < o.games; i += step) {
        auto strategy = Strategy::Make(o.strategy);
        SimGame game(o.seed + static_cast<std::uint32_t>(i), *strategy, city, o.days);
        if (o.soak) game.CheckEveryFrame();
        const std::string line = SimReport::ToJson(game.Play()).dump() + "\n";
        // A pipe may take only part of a long line, so the rest is sent from where the last write
        // stopped.
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = write(fd, line.data() + done, line.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
    }
    close(fd);
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which must run
    // only there.
    _exit(0);
}

void Progress(const std::string& strategy, int done, int total, double seconds) {
    constexpr int kWidth = 30;
    // 5 of 20 games fill 5 * 30 / 20 = 7 marks; a total of zero shows a full bar instead of
    // dividing by zero.
    const int filled = total ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r  %-12s [%s%s] %d/%d games, %.1f s", strategy.c_str(),
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done, total, seconds);
    std::fflush(stderr);
}

}  // namespace

PoolRun GamePool::Run(const PoolOptions& o, const SimCity& city) {
    PoolRun run;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Never more workers than games, yet at least one, since this is also the stride of the
    // workers' loops.
    run.jobs = std::max(1, std::min(o.jobs > 0 ? o.jobs : cores, o.games));
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> pipes;
    std::vector<pid_t> children;
    std::fflush(stdout);  // a child must not write the parent's buffered output again
    std::fflush(stderr);
    for (int w = 0; w < run.jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("heatwave-sim: pipe");
            run.workersOk = false;
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("heatwave-sim: fork");
            close(fds[0]);
            close(fds[1]);
            run.workersOk = false;
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            for (int fd : pipes) close(fd);
            Worker(o, city, w, run.jobs, fds[1]);
        }
        // The parent must drop its write end, or the pipe would never report its end and the loop
        // below would not finish.
        close(fds[1]);
        pipes.push_back(fds[0]);
        children.push_back(pid);
    }

    std::vector<std::string> partial(pipes.size());
    std::size_t open = pipes.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        for (int fd : pipes) polls.push_back({fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), 500) < 0) break;
        for (std::size_t k = 0; k < pipes.size(); ++k) {
            // A closed pipe stays in place as -1, which poll skips, so index k keeps matching its
            // partial line.
            if (pipes[k] < 0 || !(polls[k].revents & (POLLIN | POLLHUP))) continue;
            char buf[8192];
            const ssize_t n = read(pipes[k], buf, sizeof buf);
            if (n <= 0) {
                close(pipes[k]);
                pipes[k] = -1;
                --open;
                continue;
            }
            partial[k].append(buf, static_cast<std::size_t>(n));
            // One read may hold several lines or end inside one; the unfinished tail waits in
            // partial[k] for the next read.
            for (std::size_t nl; (nl = partial[k].find('\n')) != std::string::npos;) {
                const auto j = nlohmann::json::parse(partial[k].substr(0, nl), nullptr, false);
                partial[k].erase(0, nl + 1);
                if (!j.is_discarded()) run.results.push_back(SimReport::FromJson(j));
            }
        }
        if (o.progress) {
            Progress(o.strategy, static_cast<int>(run.results.size()), o.games,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.workersOk = false;
    }
    if (o.progress) std::fputs("\n", stderr);
    if (static_cast<int>(run.results.size()) != o.games) run.workersOk = false;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

}  // namespace sim
