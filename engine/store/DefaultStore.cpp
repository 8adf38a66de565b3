#include "engine/store/DefaultStore.h"

#include "engine/store/UnreachableStore.h"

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

OpenedStore Unreachable(std::string_view warning, std::string detail, bool savesLeftOnDisk) {
    return {std::make_unique<UnreachableStore>(), std::string(warning), std::move(detail), false,
            savesLeftOnDisk};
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
    return Unreachable(kStoreUnavailableWarning, std::move(error), false);
}

#else

OpenedStore OpenStoreInDirectory(const std::string& directory) {
    const std::filesystem::path file = std::filesystem::path(directory) / kStoreFileName;
    std::error_code ec;
    // A file that cannot even be looked at counts as there: better to say saves cannot be
    // reached than that there are none.
    const bool existed = std::filesystem::exists(file, ec) || ec;
    std::string error;
    bool damaged = false;
    bool busy = false;
    if (auto store = SqliteStore::Open(file.string(), &error, &damaged, &busy)) {
        return {std::move(store), {}, {}};
    }
    if (busy) return Unreachable(kStoreBusyWarning, std::move(error), true);
    if (!damaged) {
        return Unreachable(existed ? kStoreUnreachableWarning : kStoreUnavailableWarning,
                           std::move(error), existed);
    }

    std::string detail = std::move(error);
    std::string moveError;
    if (!MoveAside(file, moveError)) {
        return Unreachable(kStoreUnreachableWarning, detail + "; " + moveError, true);
    }
    if (auto store = SqliteStore::Open(file.string(), &error, &damaged)) {
        return {std::move(store), std::string(kStoreDamagedWarning), std::move(detail)};
    }
    // The damaged file is kept aside; there is nothing readable left to reach.
    return Unreachable(kStoreUnavailableWarning, detail + "; then: " + error, false);
}

OpenedStore OpenDefaultStore() { return OpenStoreInDirectory(DataDirectory::Resolve()); }

#endif

}  // namespace engine
