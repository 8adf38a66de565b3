#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Runs `statement` once it is bound and always leaves it reset and unbound, so the
// borrowed key and value texts are never touched after the call.
class StepGuard {
public:
    explicit StepGuard(sqlite3_stmt* statement) : statement_(statement) {}
    ~StepGuard() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step, and StepGuard clears the binding.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// True for a missing or empty file (SQLite makes a database of it) and for one that
// begins with the SQLite header.
bool StartsLikeDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // unreadable: let SQLite say why
    constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    char start[16] = {};
    in.read(start, sizeof start);
    return in.gcount() == sizeof start && std::string_view(start, sizeof start) == kHeader;
}

bool IsDamageCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusyCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* error,
                                               bool* damaged, bool* busy) {
    std::string ignoredError;
    std::string& why = error ? *error : ignoredError;
    bool ignoredDamaged = false;
    bool& isDamaged = damaged ? *damaged : ignoredDamaged;
    bool ignoredBusy = false;
    bool& isBusy = busy ? *busy : ignoredBusy;
    why.clear();
    isDamaged = false;
    isBusy = false;

    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            why = "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
            return nullptr;
        }
    }

    // A file that does not even start like a database is judged before SQLite opens it:
    // SQLite would otherwise treat a journal lying beside it as its own and delete it on
    // closing, and that journal may hold the player's latest saves.
    if (!StartsLikeDatabase(file)) {
        why = path + " is not a database";
        isDamaged = true;
        return nullptr;
    }

    auto store = std::make_unique<SqliteStore>(OpenKey{});
    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(path.c_str(), &raw,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                             SQLITE_OPEN_NOMUTEX,
                                         nullptr);
    store->db_.reset(raw);  // sqlite hands out a handle even on failure; it must be closed
    if (openCode != SQLITE_OK) {
        why = "cannot open " + path + ": " +
              (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openCode));
        return nullptr;
    }
    sqlite3* const db = store->db_.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    const auto fail = [&](const char* what, int code) {
        why = std::string(what) + " in " + path + ": " + sqlite3_errmsg(db);
        isDamaged = IsDamageCode(code);
        isBusy = IsBusyCode(code);
        return nullptr;
    };

    // Judged before anything is read: reading a write-ahead database makes its shared-memory
    // file beside it, and a store the game cannot write to must be left as it was found.
    if (sqlite3_db_readonly(db, "main") == 1) {
        why = "the store " + path + " can only be read";
        return nullptr;
    }

    // The first statement that reads the file is the one that finds out whether it is a
    // database at all; quick_check then catches torn or scribbled pages before the game
    // trusts the saves in it. Saves are a few records, so this costs next to nothing.
    {
        sqlite3_stmt* check = nullptr;
        int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        const Statement guard(check);
        if (code != SQLITE_OK) return fail("cannot read the store", code);
        code = sqlite3_step(check);
        if (code != SQLITE_ROW) return fail("cannot read the store", code);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            why = "the store " + path + " is damaged: " + (verdict ? verdict : "no verdict");
            isDamaged = true;
            return nullptr;
        }
    }

    {
        sqlite3_stmt* wal = nullptr;
        int code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &wal, nullptr);
        const Statement guard(wal);
        if (code != SQLITE_OK) return fail("cannot set the journal", code);
        code = sqlite3_step(wal);
        if (code != SQLITE_ROW) return fail("cannot set the journal", code);
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(wal, 0));
        if (!mode || std::string_view(mode) != "wal") {
            why = "the store " + path + " cannot use a write-ahead journal";
            return nullptr;
        }
    }

    // FULL syncs the journal on every commit: a save the player saw succeed survives a
    // power cut too, and saves are rare enough that the sync costs nothing noticeable.
    const char* const setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    if (const int code = sqlite3_exec(db, setup, nullptr, nullptr, nullptr); code != SQLITE_OK) {
        return fail("cannot prepare the table", code);
    }

    const auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                            nullptr);
        out.reset(statement);
        return code;
    };
    if (const int code = prepare("SELECT 1 FROM store WHERE key = ?1", store->hasStatement_);
        code != SQLITE_OK) {
        return fail("cannot prepare a read", code);
    }
    if (const int code = prepare("SELECT value FROM store WHERE key = ?1", store->getStatement_);
        code != SQLITE_OK) {
        return fail("cannot prepare a read", code);
    }
    if (const int code = prepare(
            "INSERT INTO store (key, value) VALUES (?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            store->setStatement_);
        code != SQLITE_OK) {
        return fail("cannot prepare a write", code);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return store;
}

SqliteStore::~SqliteStore() {
    // Statements go before the connection that made them.
    hasStatement_.reset();
    getStatement_.reset();
    setStatement_.reset();
}

void SqliteStore::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_.get(), milliseconds);
}

bool SqliteStore::HasKey(std::string_view key) const {
    sqlite3_stmt* const statement = hasStatement_.get();
    const StepGuard guard(statement);
    if (!BindText(statement, 1, key)) return false;
    return sqlite3_step(statement) == SQLITE_ROW;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
    sqlite3_stmt* const statement = getStatement_.get();
    const StepGuard guard(statement);
    if (!BindText(statement, 1, key) || sqlite3_step(statement) != SQLITE_ROW) {
        return std::string(fallback);
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    const int size = sqlite3_column_bytes(statement, 0);
    if (!text || size <= 0) return {};
    return std::string(text, static_cast<std::size_t>(size));
}

bool SqliteStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* const statement = setStatement_.get();
    const StepGuard guard(statement);
    if (!BindText(statement, 1, key) || !BindText(statement, 2, value)) return false;
    // One statement in autocommit mode is one transaction: on any failure SQLite rolls
    // it back and the old value stays.
    return sqlite3_step(statement) == SQLITE_DONE;
}

}  // namespace engine
