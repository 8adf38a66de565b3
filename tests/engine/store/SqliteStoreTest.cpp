// The desktop store's own promises: its file format, failed writes, and opening in
// folders that are missing, unwritable or hold a broken file.
#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/DefaultStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second connection, as another process would hold one.
struct RawDatabase {
    explicit RawDatabase(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDatabase() { sqlite3_close(db); }
    // The struct owns its connection, so a copy would close the same handle twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Gives the first column of the first row as text. SQL NULL becomes "", and a statement that
    // fails or yields no row gives "<error>", so a failed query cannot pass for an empty value.
    std::string One(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        std::string result = "<error>";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement, so it is copied into the result before finalize
            // frees it.
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        // Runs on the failure path too: after a failed prepare the pointer is null, which finalize
        // accepts.
        sqlite3_finalize(statement);
        return result;
    }
    sqlite3* db = nullptr;
};

// Root ignores permission bits, so a read-only folder only means something to others.
bool FolderRefusesWrites(const fs::path& folder) {
    // Tries a real write instead of reading the permission bits, because those say nothing about
    // what root can do.
    const fs::path probe = folder / "probe";
    std::ofstream out(probe);
    const bool wrote = static_cast<bool>(out);
    out.close();
    std::error_code ec;
    // The error_code form does not throw, and when the probe was never created there is simply
    // nothing to remove.
    fs::remove(probe, ec);
    return !wrote;
}

TEST(SqliteStore, KeepsOnePlainTableInWriteAheadMode) {
    const storetest::TempDirectory folder;
    const std::string path = folder.File("heatwave.db");
    auto store = SqliteStore::Open(path, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("AutoSave", "{\"IsSaved\":true}"));

    // WAL mode is recorded in the database file, so a separate connection reports it too.
    const RawDatabase raw(path);
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.One("SELECT value FROM store WHERE key = 'AutoSave'"), "{\"IsSaved\":true}");
    EXPECT_EQ(raw.One("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "1");
}

TEST(SqliteStore, AWriteThatCannotLockFailsAndKeepsTheOldValue) {
    const storetest::TempDirectory folder;
    const std::string path = folder.File("heatwave.db");
    auto store = SqliteStore::Open(path, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("AutoSave", "old"));
    // Shortens the wait for the lock, so the write that is bound to fail below does so quickly.
    store->SetBusyTimeout(20);

    const RawDatabase other(path);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
    // statement, and the store's write would go through.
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
    // An ordinary file stands where the path needs a folder, so the database cannot be created
    // beneath it.
    WriteFile(folder.Path() / "blocker", "not a folder");
    std::string error;
    // Starts as true so that the last check proves Open cleared it: a path that cannot be opened
    // is not a damaged database.
    bool damaged = true;
    EXPECT_EQ(SqliteStore::Open(folder.File("blocker/heatwave.db"), &error, &damaged), nullptr);
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
    EXPECT_FALSE(damaged);
}

TEST(OpenStoreInDirectory, OpensAPersistentStoreWithoutWarning) {
    const storetest::TempDirectory folder;
    {
        // Neither "new" nor "heatwave" exists yet, so opening has to create both levels. The inner
        // scope closes this store before the folder is opened again, so the value read back comes
        // from disk.
        const OpenedStore opened = OpenStoreInDirectory(folder.File("new/heatwave"));
        ASSERT_TRUE(opened.store);
        EXPECT_EQ(opened.warning, "");
        EXPECT_TRUE(opened.store->SetString("AutoSave", "saved"));
    }
    EXPECT_TRUE(fs::exists(folder.Path() / "new/heatwave" / kStoreFileName));
    EXPECT_EQ(OpenStoreInDirectory(folder.File("new/heatwave")).store->GetString("AutoSave"), "saved");
}

TEST(OpenStoreInDirectory, AnUnusableFolderDegradesToMemoryWithTheWarning) {
    const storetest::TempDirectory folder;
    WriteFile(folder.Path() / "blocker", "not a folder");
    const OpenedStore opened = OpenStoreInDirectory(folder.File("blocker/heatwave"));
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.warning, kStoreUnavailableWarning);
    // The detail carries the cause, while the warning is the same fixed text for every case that
    // falls back to memory.
    EXPECT_FALSE(opened.detail.empty());
    // The session still saves and loads.
    EXPECT_TRUE(opened.store->SetString("AutoSave", "in memory"));
    EXPECT_EQ(opened.store->GetString("AutoSave"), "in memory");
}

TEST(OpenStoreInDirectory, AReadOnlyFolderDegradesToMemoryWithTheWarning) {
    const storetest::TempDirectory folder;
    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    // Without the write bit the folder can be listed and entered, but nothing can be created in
    // it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (!FolderRefusesWrites(locked)) GTEST_SKIP() << "this user writes into read-only folders";

    const OpenedStore opened = OpenStoreInDirectory(locked.string());
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.warning, kStoreUnavailableWarning);
    EXPECT_TRUE(opened.store->SetString("AutoSave", "in memory"));
    EXPECT_EQ(opened.store->GetString("AutoSave"), "in memory");
}

// Counts the damaged copies beside the store and returns the main one's bytes.
std::string DamagedCopy(const fs::path& folder, int& files, int& journals) {
    // Both counters are reset here, so callers may pass in anything. Only names starting with
    // "heatwave.db.damaged-" count, which leaves out the new heatwave.db: an ending of "-wal" is a
    // journal, "-shm" is ignored, and the rest are main files. With several main files the bytes
    // are those of the last one visited, in no fixed order, so check `files` when that matters.
    files = journals = 0;
    std::string bytes;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("heatwave.db.damaged-", 0) != 0) continue;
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
    // The journal has to move along with its file. Left in place, it would sit beside the new
    // database under the name SQLite looks for.
    WriteFile(folder.Path() / "heatwave.db-wal", "stale journal that must not be replayed");

    const OpenedStore opened = OpenStoreInDirectory(folder.Path().string());
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.warning, kStoreDamagedWarning);
    // The replacement starts empty and must be writable at once.
    EXPECT_FALSE(opened.store->HasKey("AutoSave"));
    EXPECT_TRUE(opened.store->SetString("AutoSave", "fresh"));
    EXPECT_EQ(opened.store->GetString("AutoSave"), "fresh");

    int files = 0, journals = 0;
    // The player's bytes must survive unchanged under the new name, with one main file and one
    // journal beside it.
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
        // 50 values of 3000 bytes make at least 150000 bytes, well past the 16384 checked below,
        // so there are many pages to spoil.
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(store->SetString("slot" + std::to_string(i), std::string(3000, 'a' + i % 26)));
        }
    }  // the last connection folds the journal into the file
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 16384u);
    // Overwrites every seventh byte from offset 4096 on: 4096, 4103, 4110 and so forth. The start
    // of the file with the SQLite header stays intact, so it still looks like a database and the
    // damage has to be found further in.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);

    const OpenedStore opened = OpenStoreInDirectory(folder.Path().string());
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.warning, kStoreDamagedWarning) << opened.detail;
    EXPECT_TRUE(opened.store->SetString("AutoSave", "fresh"));
    int files = 0, journals = 0;
    // Compared with the spoiled bytes and not the original ones: the copy must be the file as it
    // was found, with no repair attempted on it.
    EXPECT_EQ(DamagedCopy(folder.Path(), files, journals), bytes);
}

}  // namespace

#endif  // __EMSCRIPTEN__
