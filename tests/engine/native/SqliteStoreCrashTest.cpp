// Kills a writer at random moments and checks that the store never holds a torn value.
//
// A child process keeps replacing large values under a few keys; the parent SIGKILLs it
// after a random delay, reopens the store and checks every key. Each value is fully
// determined by its generation number (written in its header), so "complete and once
// written" is an exact comparison. The child reports each finished write down a pipe,
// which also proves no finished write is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempDirectory.h"

using namespace engine;

namespace {

constexpr int kKeys = 3;
constexpr int kKills = 40;
constexpr std::uint32_t kFirstGeneration = 1;

std::string KeyOf(std::uint32_t generation) { return "slot" + std::to_string(generation % kKeys); }

// 200 KB to 1 MB: a header with the generation and length, then a body that depends on
// both the generation and the position, so no page of one value fits another.
std::string ValueOf(std::uint32_t generation) {
    const std::uint32_t mix = generation * 2654435761u;
    const std::size_t size = 200 * 1024 + (mix >> 8) % (800 * 1024);
    char header[48];
    const int headerSize = std::snprintf(header, sizeof header, "gen=%010u len=%010zu\n",
                                         generation, size);
    std::string value(size, '\0');
    value.replace(0, static_cast<std::size_t>(headerSize), header);
    for (std::size_t i = static_cast<std::size_t>(headerSize); i < size; ++i) {
        const std::uint32_t h = (static_cast<std::uint32_t>(i) ^ mix) * 0x9E3779B1u;
        value[i] = static_cast<char>('a' + (h >> 24) % 26);
    }
    return value;
}

// The generation named by a value's header, or 0 when there is none.
std::uint32_t GenerationOf(const std::string& value) {
    unsigned generation = 0;
    std::size_t length = 0;
    if (std::sscanf(value.c_str(), "gen=%10u len=%10zu\n", &generation, &length) != 2) return 0;
    return generation;
}

std::string IntegrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string verdict = "<cannot check>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return verdict;
}

[[noreturn]] void RunWriter(const std::string& path, std::uint32_t firstGeneration, int reportFd) {
    // Never outlive the test, whatever happens to the parent.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = SqliteStore::Open(path, nullptr);
    if (!store) _exit(2);
    for (std::uint32_t generation = firstGeneration; generation < firstGeneration + 100000;
         ++generation) {
        if (!store->SetString(KeyOf(generation), ValueOf(generation))) _exit(3);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
    }
    _exit(0);
}

TEST(SqliteStoreCrash, KilledWritersLeaveEveryKeyWholeAndKeepFinishedWrites) {
    const storetest::TempDirectory folder;
    ASSERT_TRUE(folder.Ok());
    const std::string path = folder.File("heatwave.db");

    std::mt19937 timing(20240623u);
    std::uniform_int_distribution<int> delayMs(0, 150);
    std::array<std::uint32_t, kKeys> lastFinished{};  // per key; 0 = none yet
    std::uint32_t lastReported = kFirstGeneration - 1;
    int finishedWrites = 0;
    int killsAfterWrites = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // lastReported + 1 may have finished without being reported; never reuse it.
        const std::uint32_t first = lastReported + 2;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, first, fds[1]);
        }
        close(fds[1]);

        std::uint32_t generation = 0;
        std::uint32_t newest = 0;
        const auto finished = [&](std::uint32_t g) {
            lastFinished[g % kKeys] = g;
            newest = g;
            ++finishedWrites;
        };
        // Every other kill first waits for one finished write, so at least half of them
        // surely land among writes; the others may also catch the writer opening the file.
        const bool afterAWrite = kill % 2 == 1;
        if (afterAWrite && read(fds[0], &generation, sizeof generation) == sizeof generation) {
            finished(generation);
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(afterAWrite ? delayMs(timing) / 3 : delayMs(timing)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with code "
                                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        while (read(fds[0], &generation, sizeof generation) == sizeof generation) {
            finished(generation);
        }
        close(fds[0]);
        if (newest != 0) {
            lastReported = newest;
            ++killsAfterWrites;
        }
        // The generation the child may have been writing when it died.
        const std::uint32_t newestPossible = newest != 0 ? newest + 1 : first;

        std::string error;
        const auto store = SqliteStore::Open(path, &error);
        ASSERT_TRUE(store) << "kill " << kill << ": " << error;
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "slot" + std::to_string(k);
            if (!store->HasKey(key)) {
                ASSERT_EQ(lastFinished[k], 0u) << "kill " << kill << ": finished write to " << key << " lost";
                continue;
            }
            const std::string value = store->GetString(key);
            const std::uint32_t stored = GenerationOf(value);
            ASSERT_NE(stored, 0u) << "kill " << kill << ": " << key << " has no header";
            ASSERT_EQ(stored % kKeys, static_cast<std::uint32_t>(k)) << key << " holds another key's value";
            ASSERT_TRUE(value == ValueOf(stored)) << "kill " << kill << ": " << key << " generation "
                                                  << stored << " is torn (" << value.size() << " bytes)";
            ASSERT_GE(stored, lastFinished[k]) << "kill " << kill << ": finished write to " << key << " lost";
            ASSERT_LE(stored, newestPossible) << "kill " << kill << ": " << key << " from the future";
            lastFinished[k] = stored;
        }
        // Whatever was found on disk counts as finished from now on.
        for (const std::uint32_t g : lastFinished) lastReported = std::max(lastReported, g);
    }

    EXPECT_EQ(IntegrityOf(path), "ok");
    // The kills must have landed among real writes for the test to mean anything.
    EXPECT_GE(killsAfterWrites, kKills / 2);
    EXPECT_GE(finishedWrites, killsAfterWrites);
}

}  // namespace
