// The game's own save path killed with SIGKILL at random moments: a child process plays
// the real game scene and saves over and over, each record naming its generation in the
// money; the parent kills it, starts the game again on the same folder and checks that
// the autosave it finds is whole and is the last one reported finished (or the one after,
// which may have finished just before the kill without being reported).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Scene.h"
#include "game/core/StatusManager.h"
#include "game/persistence/SaveManager.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

constexpr int kKills = 30;

[[noreturn]] void Saver(const std::string& dir, std::uint32_t first, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    World game(1, false, {dir, true});
    engine::Scene* scene = game.director.current();
    auto* statues = scene ? scene->FindComponent<game::StatusManager>() : nullptr;
    auto* save = scene ? scene->FindComponent<game::SaveManager>() : nullptr;
    if (!statues || !save) _exit(2);
    for (std::uint32_t generation = first; generation < first + 100000; ++generation) {
        statues->SetPlayerMoney(static_cast<float>(generation));
        save->SaveData(game::SaveManager::kAutoSaveKey);
        if (!save->LastSaveWritten()) _exit(3);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
        game.Run("frames 1");
    }
    _exit(0);
}

}  // namespace

TEST(SaveKill, EveryStartAfterAKillLoadsTheLastWholeRecord) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    std::mt19937 timing(20260625u);
    std::uniform_int_distribution<int> delayMs(0, 120);
    std::uint32_t lastReported = 0;  // the newest generation reported finished, any round
    std::uint32_t inStore = 0;       // the generation the store held at the last check
    int killsAfterSaves = 0;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // lastReported + 1 may have been written unreported; the child starts past it.
        // Money is a float: generations stay far below 2^24, so each is exact.
        const std::uint32_t first = lastReported + 2;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Saver(dir, first, fds[1]);
        }
        close(fds[1]);
        std::uint32_t generation = 0;
        // Every other kill waits for one finished save first, so at least half land among saves.
        if (round % 2 == 1 && read(fds[0], &generation, sizeof generation) == sizeof generation) {
            lastReported = generation;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(timing)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with " << WEXITSTATUS(status);
        std::uint32_t reportedNow = round % 2 == 1 ? lastReported : 0;
        while (read(fds[0], &generation, sizeof generation) == sizeof generation) reportedNow = generation;
        close(fds[0]);
        if (reportedNow >= first) {
            ++killsAfterSaves;
            lastReported = reportedNow;
        }

        World game(1, false, {dir, true});
        const json s = game.State();
        ASSERT_EQ(s["scene"], "GameScene");
        const bool newGame = !s["intro"].is_null();
        // Never a damage notice: whatever is there reads whole.
        EXPECT_TRUE(s["notice"].is_null()) << s["notice"];
        const auto money = newGame ? 0u : static_cast<std::uint32_t>(Money(s));
        if (reportedNow >= first) {
            // The last save reported, or the next one, finished just before the kill.
            EXPECT_TRUE(money == reportedNow || money == reportedNow + 1)
                << "found " << money << ", last finished " << reportedNow;
        } else {
            // Killed before a save of this round was reported: the old record, or this
            // round's first save, finished unreported.
            EXPECT_TRUE(money == inStore || money == first) << "found " << money << ", stored before " << inStore;
        }
        inStore = money;
        lastReported = std::max(lastReported, money);
    }
    EXPECT_GE(killsAfterSaves, kKills / 2);
}
