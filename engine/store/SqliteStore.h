// engine/store/SqliteStore.h — the desktop store: one SQLite file, one table.
//
// Each SetString is a single statement and so a single transaction, in WAL mode with
// full syncing: a crash or a kill at any moment leaves every key holding either its old
// or its new value, whole. Keys and values always travel as bound parameters.
//
// The store runs on the game's thread, so it never waits long for another program that
// holds the file: a write that cannot take the lock within kBusyTimeoutMs fails (and the
// old value stays), and opening gives up after kOpenBusyTimeoutMs and says the file is busy.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public Store {
public:
    // Opens (creating it and its parent folders when needed) the store file at `path`.
    // On failure returns null and, when `error` is given, says why. `damaged` is set to
    // true when the file exists but is not a readable database (rather than, say, on a
    // read-only disk), so the caller can move it aside instead of giving up for good.
    // `busy` is set to true when another program holds the file locked: it may well be a
    // sound database, so it must be left exactly as it is.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error,
                                             bool* damaged = nullptr, bool* busy = nullptr);

private:
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // Only Open can name the key, so only Open makes a store.
    explicit SqliteStore(OpenKey) {}
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;

    // How long a read or a write waits for another process holding the file before it
    // fails: well inside a frame, so a save under another program's lock answers at once.
    static constexpr int kBusyTimeoutMs = 5;
    // How long opening waits: once, before the first frame, and short enough that a start
    // under another program's exclusive lock goes on without a noticeable pause.
    static constexpr int kOpenBusyTimeoutMs = 100;
    void SetBusyTimeout(int milliseconds);

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    Database db_;
    // Prepared once; reads run them under const, which only moves their cursor.
    Statement hasStatement_;
    Statement getStatement_;
    Statement setStatement_;
};

}  // namespace engine
