// The desktop store's own promises: its file format, failed writes, answering at once
// under another program's lock, and opening in folders that are missing, unwritable,
// locked or hold a broken file.
#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "engine/store/DefaultStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Puts real SQLite files into temporary folders and checks what SqliteStore and
// OpenStoreInDirectory answer, how soon, and what they leave on disk. A second raw connection
// plays the other program: it takes a lock, the store is opened or written to under that lock, and
// in several tests the lock is then dropped and the store tried again. Tests for an untouched disk
// take a snapshot once locks and file permissions are in place and compare it at the end. A failed
// SqliteStore::Open gives a null store with flags, while OpenStoreInDirectory is expected to give
// a store object that refuses saves, with a warning.
std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so this does not tell a missing file
    // from an empty one.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps the bytes exact, so what ReadFile returned can be altered and written back
    // without other changes; trunc drops the former content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second connection, as another process would hold one.
struct RawDatabase {
    // The result is not looked at here: a failed open shows when the first statement on the
    // connection fails.
    explicit RawDatabase(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    // Closing rolls back a transaction still open, so leaving the scope also gives up the locks
    // this connection held.
    ~RawDatabase() { sqlite3_close(db); }
    // The handle is owned by one object; a copy would close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs one query and returns the first column of its first row as text, so a count of 1 comes
    // back as "1". SQL that does not compile or gives no row yields "<error>", and an SQL NULL
    // yields an empty string.
    std::string One(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        std::string result = "<error>";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement, so it has to be copied before the statement is
            // finalized.
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        // Also reached when preparing failed; the statement is then null and finalizing it does
        // nothing.
        sqlite3_finalize(statement);
        return result;
    }
    sqlite3* db = nullptr;
};

// Every file in `folder` (names and bytes): what "nothing on disk was touched" compares.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // The map sorts by name, so two snapshots compare equal whatever order the folder is listed
    // in. A file added or removed in between, such as a journal, makes them differ as much as a
    // changed byte does.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return files;
}

// How long `f` takes, in milliseconds of the wall clock.
template <typename F>
double Milliseconds(F&& f) {
    // The steady clock never runs backwards, so setting the system time during a test cannot spoil
    // the figure.
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A store file with one save in it, closed again.
void MakeStoreWithASave(const std::string& path) {
    auto store = SqliteStore::Open(path, nullptr);
    // A failed ASSERT leaves only this helper: the test is marked as failed, but its caller goes
    // on. The same holds for HoldExclusively.
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("AutoSave", "the player's save"));
}

// Another program that keeps the whole file to itself: nobody else can even read it.
void HoldExclusively(const RawDatabase& other) {
    // In write-ahead mode BEGIN EXCLUSIVE alone would still let others read. It is the exclusive
    // locking mode, set before the transaction begins, that shuts readers out as well.
    ASSERT_EQ(sqlite3_exec(other.db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other.db);
}

// Root ignores permission bits, so a read-only folder only means something to others.
bool FolderRefusesWrites(const fs::path& folder) {
    // Tries to create a file instead of reading the permission bits, since the bits say nothing
    // about a user who may ignore them. The probe is removed again, so a writable folder is left
    // as it was.
    const fs::path probe = folder / "probe";
    std::ofstream out(probe);
    const bool wrote = static_cast<bool>(out);
    out.close();
    std::error_code ec;
    // With an error code the call does not throw when there is no probe to remove, which is the
    // expected case in a read-only folder.
    fs::remove(probe, ec);
    return !wrote;
}

TEST(SqliteStore, KeepsOnePlainTableInWriteAheadMode) {
    const storetest::TempDirectory folder;
    const std::string path = folder.File("heatwave.db");
    auto store = SqliteStore::Open(path, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("AutoSave", "{\"IsSaved\":true}"));

    // The store is still open here, so the second connection sees only what has really been
    // committed, not what the store may hold in memory.
    const RawDatabase raw(path);
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.One("SELECT value FROM store WHERE key = 'AutoSave'"), "{\"IsSaved\":true}");
    // Indexes are also listed in sqlite_master; the filter on type leaves them out of the count.
    EXPECT_EQ(raw.One("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "1");
}

TEST(SqliteStore, AWriteThatCannotLockFailsAndKeepsTheOldValue) {
    const storetest::TempDirectory folder;
    const std::string path = folder.File("heatwave.db");
    auto store = SqliteStore::Open(path, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("AutoSave", "old"));
    // The write below is meant to fail on the lock, so a small timeout keeps the test from waiting
    // long for it.
    store->SetBusyTimeout(20);

    const RawDatabase other(path);
    // IMMEDIATE takes the write lock at once, without changing a row; a plain BEGIN would take no
    // lock until its first statement.
    ASSERT_EQ(sqlite3_exec(other.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->SetString("AutoSave", "new"));
    EXPECT_EQ(store->GetString("AutoSave"), "old");  // readers are not blocked in WAL mode
    ASSERT_EQ(sqlite3_exec(other.db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);

    // Once the other writer is gone the same store writes again.
    EXPECT_TRUE(store->SetString("AutoSave", "new"));
    EXPECT_EQ(store->GetString("AutoSave"), "new");
}

TEST(SqliteStore, OpeningUnderAFileFailsWithAReason) {
    const storetest::TempDirectory folder;
    // A plain file stands where the path needs a folder, so neither the folder nor the database in
    // it can be created.
    WriteFile(folder.Path() / "blocker", "not a folder");
    std::string error;
    // Starts with the wrong answer, so the test fails if Open leaves the flag unset.
    bool damaged = true;
    EXPECT_EQ(SqliteStore::Open(folder.File("blocker/heatwave.db"), &error, &damaged), nullptr);
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
    // A path that cannot be reached must not count as damage: damaged files are the ones that get
    // moved aside and replaced.
    EXPECT_FALSE(damaged);
}

TEST(OpenStoreInDirectory, OpensAPersistentStoreWithoutWarning) {
    const storetest::TempDirectory folder;
    {
        // Neither "new" nor "new/heatwave" exists yet, so both levels have to be made. The inner
        // block closes this store, so the value read after it comes from the disk.
        const OpenedStore opened = OpenStoreInDirectory(folder.File("new/heatwave"));
        ASSERT_TRUE(opened.store);
        EXPECT_EQ(opened.warning, "");
        EXPECT_TRUE(opened.store->SetString("AutoSave", "saved"));
    }
    EXPECT_TRUE(fs::exists(folder.Path() / "new/heatwave" / kStoreFileName));
    EXPECT_EQ(OpenStoreInDirectory(folder.File("new/heatwave")).store->GetString("AutoSave"), "saved");
}

TEST(SqliteStore, AWriteUnderAnotherProgramsLockAnswersAtOnceAndTheNextOneLands) {
    // The other program takes the file's write lock before the game opens it, or while
    // the game plays.
    for (const bool lockedBeforeOpening : {true, false}) {
        SCOPED_TRACE(lockedBeforeOpening ? "locked before opening" : "locked while playing");
        const storetest::TempDirectory folder;
        const std::string path = folder.File("heatwave.db");
        MakeStoreWithASave(path);

        const RawDatabase other(path);
        const auto lock = [&] {
            // Inside a lambda a failed ASSERT returns from the lambda only, not from the test.
            ASSERT_EQ(sqlite3_exec(other.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        };
        // Taken before Open in the first round and after it in the second. In the first round Open
        // must succeed although it cannot get the write lock.
        if (lockedBeforeOpening) lock();
        std::unique_ptr<SqliteStore> store;
        std::string error;
        // A writer elsewhere does not stop the game from reading its saves.
        EXPECT_LT(Milliseconds([&] { store = SqliteStore::Open(path, &error); }), 50.0);
        ASSERT_TRUE(store) << error;
        if (!lockedBeforeOpening) lock();

        bool written = true;
        // No busy timeout is set in this test, so the bound below holds for the wait the store
        // chooses itself.
        const double took = Milliseconds([&] { written = store->SetString("AutoSave", "new"); });
        EXPECT_FALSE(written);
        EXPECT_LT(took, 50.0);
        EXPECT_EQ(store->GetString("AutoSave"), "the player's save");

        ASSERT_EQ(sqlite3_exec(other.db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(store->SetString("AutoSave", "new"));
        EXPECT_EQ(store->GetString("AutoSave"), "new");
    }
}

TEST(SqliteStore, OpeningUnderAnExclusiveLockSaysBusyAtOnceAndTouchesNothing) {
    const storetest::TempDirectory folder;
    const std::string path = folder.File("heatwave.db");
    MakeStoreWithASave(path);
    {
        const RawDatabase other(path);
        HoldExclusively(other);
        // Taken after the lock, because the other connection may create journal files of its own
        // while locking; those must not be blamed on the store.
        const auto before = Snapshot(folder.Path());

        std::unique_ptr<SqliteStore> store;
        std::string error;
        // Both flags start opposite to the expected answer, so Open has to set them itself.
        bool damaged = true;
        bool busy = false;
        const double took = Milliseconds([&] { store = SqliteStore::Open(path, &error, &damaged, &busy); });
        EXPECT_EQ(store, nullptr);
        EXPECT_TRUE(busy) << error;
        EXPECT_FALSE(damaged);
        // Four times the wait for a lock leaves room for a slow machine, yet still catches an Open
        // that waits much longer.
        EXPECT_LT(took, 4.0 * SqliteStore::kOpenBusyTimeoutMs);
        EXPECT_EQ(Snapshot(folder.Path()), before);
    }
    // Once the other program lets go, the save is there as it was.
    auto store = SqliteStore::Open(path, nullptr);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("AutoSave"), "the player's save");
}

TEST(OpenStoreInDirectory, AStoreThatCannotBeOpenedRefusesEverySaveAndLeavesTheDiskAlone) {
    const struct {
        const char* name;
        std::string_view warning;
        // True when a store file with saves exists but cannot be used, false when there was none
        // to lose.
        bool savesLeftOnDisk;
        bool locked;  // a store file with a save, held exclusively by another program
        // Relative to the temporary folder; "." is that folder itself, where the locked store file
        // lies.
        const char* folder;
    } cases[] = {
        {"a file where the folder should be", kStoreUnavailableWarning, false, false, "blocker/heatwave"},
        {"a store another program keeps locked", kStoreBusyWarning, true, true, "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const storetest::TempDirectory folder;
        WriteFile(folder.Path() / "blocker", "not a folder");
        const fs::path file = folder.Path() / kStoreFileName;
        if (c.locked) MakeStoreWithASave(file.string());
        // Filled only in the locked case. It is declared after the folder, so the connection
        // closes before the folder object is destroyed.
        std::optional<RawDatabase> other;
        if (c.locked) {
            other.emplace(file.string());
            HoldExclusively(*other);
        }
        const auto before = Snapshot(folder.Path());

        OpenedStore opened;
        const double took = Milliseconds([&] { opened = OpenStoreInDirectory((folder.Path() / c.folder).string()); });
        EXPECT_LT(took, 4.0 * SqliteStore::kOpenBusyTimeoutMs);
        ASSERT_TRUE(opened.store);
        EXPECT_EQ(opened.warning, c.warning);
        EXPECT_FALSE(opened.detail.empty());
        EXPECT_FALSE(opened.reachable);
        EXPECT_EQ(opened.savesLeftOnDisk, c.savesLeftOnDisk);
        // Nothing is read and no save is ever reported as kept.
        EXPECT_FALSE(opened.store->HasKey("AutoSave"));
        EXPECT_FALSE(opened.store->SetString("AutoSave", "this session"));
        // Asked again after the refused write, to show that the value is not kept in memory
        // either.
        EXPECT_FALSE(opened.store->HasKey("AutoSave"));
        EXPECT_EQ(Snapshot(folder.Path()), before);
    }
}

TEST(OpenStoreInDirectory, AReadOnlyFolderDegradesToAStoreThatRefusesSaves) {
    const storetest::TempDirectory folder;
    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // made in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (!FolderRefusesWrites(locked)) GTEST_SKIP() << "this user writes into read-only folders";

    const OpenedStore opened = OpenStoreInDirectory(locked.string());
    ASSERT_TRUE(opened.store);
    // No store file was there before, so the warning is the plain "unavailable" one; the next test
    // has saves on disk and expects another.
    EXPECT_EQ(opened.warning, kStoreUnavailableWarning);
    EXPECT_FALSE(opened.reachable);
    EXPECT_FALSE(opened.store->SetString("AutoSave", "this session"));
    EXPECT_FALSE(opened.store->HasKey("AutoSave"));
}

TEST(OpenStoreInDirectory, AReadOnlyStoreFileIsLeftAsItWasFound) {
    const storetest::TempDirectory folder;
    const fs::path file = folder.Path() / kStoreFileName;
    MakeStoreWithASave(file.string());
    fs::permissions(file, fs::perms::owner_read);
    // Opening to append changes no byte, so the check itself leaves the store file as it was.
    if (std::ofstream(file, std::ios::app)) GTEST_SKIP() << "this user writes into read-only files";
    const auto before = Snapshot(folder.Path());

    const OpenedStore opened = OpenStoreInDirectory(folder.Path().string());
    EXPECT_EQ(opened.warning, kStoreUnreachableWarning) << opened.detail;
    EXPECT_FALSE(opened.reachable);
    EXPECT_TRUE(opened.savesLeftOnDisk);
    EXPECT_FALSE(opened.store->SetString("AutoSave", "this session"));
    // Not even the shared-memory file a reader of the journal would make.
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

// Counts the damaged copies beside the store and returns the main one's bytes.
std::string DamagedCopy(const fs::path& folder, int& files, int& journals) {
    // Whatever the caller's counters held before is dropped, so they count this folder alone.
    files = journals = 0;
    std::string bytes;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind("heatwave.db.damaged-", 0) != 0) continue;
        // Sorted by the last four characters: "heatwave.db.damaged-1-wal" counts as a journal,
        // "heatwave.db.damaged-1-shm" is not counted, and "heatwave.db.damaged-1" is the main copy
        // whose bytes are returned.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") == 0) {
            ++journals;
        } else if (name.size() <= 4 || name.compare(name.size() - 4, 4, "-shm") != 0) {
            ++files;
            bytes = ReadFile(entry.path());
        }
    }
    return bytes;
}

TEST(OpenStoreInDirectory, AFileThatIsNoDatabaseIsMovedAsideAndReplaced) {
    const storetest::TempDirectory folder;
    const std::string junk = "this was never a database, but it is the player's file\n";
    WriteFile(folder.Path() / kStoreFileName, junk);
    // The journal has to move along with its file; left under the old name it would lie beside the
    // fresh database.
    WriteFile(folder.Path() / "heatwave.db-wal", "stale journal that must not be replayed");

    const OpenedStore opened = OpenStoreInDirectory(folder.Path().string());
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.warning, kStoreDamagedWarning);
    EXPECT_FALSE(opened.store->HasKey("AutoSave"));
    EXPECT_TRUE(opened.store->SetString("AutoSave", "fresh"));
    EXPECT_EQ(opened.store->GetString("AutoSave"), "fresh");

    int files = 0, journals = 0;
    // This call also fills the two counts, so it must come before the checks on them.
    EXPECT_EQ(DamagedCopy(folder.Path(), files, journals), junk);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(journals, 1);
}

TEST(OpenStoreInDirectory, ADatabaseWithScribbledPagesIsMovedAside) {
    const storetest::TempDirectory folder;
    const fs::path file = folder.Path() / kStoreFileName;
    {
        auto store = SqliteStore::Open(file.string(), nullptr);
        ASSERT_TRUE(store);
        // 50 values of 3000 bytes make 150000 bytes, far more than the 16384 asked for below.
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(store->SetString("slot" + std::to_string(i), std::string(3000, 'a' + i % 26)));
        }
    }  // the last connection folds the journal into the file
    std::string bytes = ReadFile(file);
    // Makes sure the values are in the main file and not only in the journal; otherwise the loop
    // below would have little to spoil.
    ASSERT_GT(bytes.size(), 16384u);
    // The first 4096 bytes stay whole, so the file still starts like a SQLite database and the
    // damage has to be found further in. From there each seventh byte is overwritten, about 585 in
    // every 4096.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);

    const OpenedStore opened = OpenStoreInDirectory(folder.Path().string());
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.warning, kStoreDamagedWarning) << opened.detail;
    EXPECT_TRUE(opened.store->SetString("AutoSave", "fresh"));
    int files = 0, journals = 0;
    // The copy must hold the spoiled bytes exactly as they were, neither repaired nor cut short.
    EXPECT_EQ(DamagedCopy(folder.Path(), files, journals), bytes);
}

}  // namespace

#endif  // __EMSCRIPTEN__
