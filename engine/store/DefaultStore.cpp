/*
 * Opens the persistent store for the platform and falls back to one in memory when that fails. On
 * the desktop, a database reported as damaged is moved aside and opening is tried once more; any
 * other failure leaves the file where it is. The warning and detail travel with the store, so
 * callers get a usable store either way.
 */
#include "engine/store/DefaultStore.h"

#include "engine/store/MemoryStore.h"

#ifdef __EMSCRIPTEN__
#include "engine/store/LocalStorageStore.h"
#else
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/store/DataDirectory.h"
#include "engine/store/SqliteStore.h"
#endif

namespace engine {

namespace {

OpenedStore InMemory(std::string detail) {
    return {std::make_unique<MemoryStore>(), std::string(kStoreUnavailableWarning),
            std::move(detail)};
}

#ifndef __EMSCRIPTEN__

std::string DamagedSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[48];
    if (std::strftime(stamp, sizeof stamp, ".damaged-%Y%m%d-%H%M%S", &utc) == 0) return ".damaged";
    return stamp;
}

// Moves the file and its journals aside under one fresh suffix. The journals must go
// with it: a leftover write-ahead log would otherwise be replayed into the new file.
bool MoveAside(const std::filesystem::path& file, std::string& detail) {
    namespace fs = std::filesystem;
    const std::string base = DamagedSuffix();
    std::string suffix = base;
    std::error_code ec;
    // exists() returns false on an error, so `|| ec` is what brings a failed lookup into the body
    // to be reported instead of passing for a free name.
    for (int n = 2; fs::exists(file.string() + suffix, ec) || ec; ++n) {
        if (ec) {
            detail = "cannot look beside " + file.string() + ": " + ec.message();
            return false;
        }
        suffix = base + "-" + std::to_string(n);
    }
    // The database itself moves last, so a journal that cannot be moved leaves it under its own
    // name.
    for (const char* const journal : {"-wal", "-shm"}) {
        const fs::path from(file.string() + journal);
        if (fs::exists(from, ec)) {
            fs::rename(from, file.string() + suffix + journal, ec);
            if (ec) {
                detail = "cannot move " + from.string() + " aside: " + ec.message();
                return false;
            }
        }
    }
    fs::rename(file, file.string() + suffix, ec);
    if (ec) {
        detail = "cannot move " + file.string() + " aside: " + ec.message();
        return false;
    }
    return true;
}

#endif

}  // namespace

#ifdef __EMSCRIPTEN__

OpenedStore OpenDefaultStore() {
    std::string error;
    if (auto store = LocalStorageStore::Open(&error)) return {std::move(store), {}, {}};
    return InMemory(std::move(error));
}

#else

OpenedStore OpenStoreInDirectory(const std::string& directory) {
    const std::filesystem::path file = std::filesystem::path(directory) / kStoreFileName;
    std::string error;
    bool damaged = false;
    if (auto store = SqliteStore::Open(file.string(), &error, &damaged)) {
        return {std::move(store), {}, {}};
    }
    // Only damage justifies renaming the file; after other failures it may still hold good saves.
    if (!damaged) return InMemory(std::move(error));

    // Keeps the first reason, because the second Open writes to `error` again.
    std::string detail = std::move(error);
    std::string moveError;
    if (!MoveAside(file, moveError)) return InMemory(detail + "; " + moveError);
    if (auto store = SqliteStore::Open(file.string(), &error, &damaged)) {
        // The store works, but the player is still warned, since it starts without the earlier
        // progress.
        return {std::move(store), std::string(kStoreDamagedWarning), std::move(detail)};
    }
    return InMemory(detail + "; then: " + error);
}

OpenedStore OpenDefaultStore() { return OpenStoreInDirectory(DataDirectory::Resolve()); }

#endif

}  // namespace engine
