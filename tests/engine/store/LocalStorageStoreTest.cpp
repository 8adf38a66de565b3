// The web store against a stand-in for the browser's localStorage: node has none, and a
// stand-in can also be made to fail as private browsing and full quotas do.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/store/DefaultStore.h"
#include "engine/store/LocalStorageStore.h"

using namespace engine;

// A Map-backed stand-in. mode 0: working; 1: writes throw (quota full); 2: every call
// throws (storage blocked, as in some private windows).
// clang-format off
EM_JS(void, test_install_storage, (), {
    globalThis.localStorage = {
        items: new Map(),
        mode: 0,
        getItem: function(k) {
            // Mode 1 does not stop reads, so a test can still look at the old value after a failed
            // write.
            if (this.mode == 2) throw new Error("SecurityError");
            // Null marks an absent key, which keeps it distinct from a stored empty string.
            return this.items.has(k) ? this.items.get(k) : null;
        },
        setItem: function(k, v) {
            // Throws before touching the map, so a failed write leaves the earlier value in place.
            if (this.mode != 0) throw new Error("QuotaExceededError");
            this.items.set(k, String(v));
        },
        removeItem: function(k) {
            if (this.mode == 2) throw new Error("SecurityError");
            this.items.delete(k);
        }
    };
});
EM_JS(void, test_storage_mode, (int mode), { globalThis.localStorage.mode = mode; });
// Deleting an absent property is harmless in JavaScript, so teardown may repeat this after a test
// has already removed the storage.
EM_JS(void, test_remove_storage, (), { delete globalThis.localStorage; });
// Reads the map directly, past getItem and the mode, so it sees the full key that was really
// written.
EM_JS(int, test_storage_holds, (const char* fullKey), {
    return globalThis.localStorage.items.has(UTF8ToString(fullKey)) ? 1 : 0;
});
// clang-format on

namespace {

void InstallStorage() { test_install_storage(); }
void SetStorageMode(int mode) { test_storage_mode(mode); }
void RemoveStorage() { test_remove_storage(); }
bool StorageHolds(const char* fullKey) { return test_storage_holds(fullKey) == 1; }

class LocalStorageStoreTest : public ::testing::Test {
protected:
    // Each test gets an empty map in mode 0, whatever the one before it did.
    void SetUp() override { InstallStorage(); }
    void TearDown() override { RemoveStorage(); }
};

TEST_F(LocalStorageStoreTest, RoundTripsUnicodeUnderThePrefixedKey) {
    const auto store = LocalStorageStore::Open(nullptr);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("AutoSave"));
    EXPECT_EQ(store->GetString("AutoSave", "none"), "none");

    const std::string value = R"({"text":"热浪：第5日 ￥235 🌡️","n":1})";
    ASSERT_TRUE(store->SetString("AutoSave", value));
    ASSERT_TRUE(store->SetString("存档1", ""));
    EXPECT_TRUE(StorageHolds("heatwave.AutoSave"));
    EXPECT_TRUE(StorageHolds("heatwave.存档1"));
    EXPECT_FALSE(StorageHolds("AutoSave"));
    EXPECT_EQ(store->GetString("AutoSave"), value);
    EXPECT_TRUE(store->HasKey("存档1"));
    // An empty value counts as stored, so the fallback must not replace it.
    EXPECT_EQ(store->GetString("存档1", "fallback"), "");

    // A shorter value must replace the long one entirely, with no remainder.
    ASSERT_TRUE(store->SetString("AutoSave", "short"));
    EXPECT_EQ(store->GetString("AutoSave"), "short");
}

TEST_F(LocalStorageStoreTest, AFullQuotaFailsTheWriteAndKeepsTheOldValue) {
    const auto store = LocalStorageStore::Open(nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("AutoSave", "old"));
    SetStorageMode(1);
    EXPECT_FALSE(store->SetString("AutoSave", "new"));
    EXPECT_EQ(store->GetString("AutoSave"), "old");
}

TEST_F(LocalStorageStoreTest, TextsThatCannotCrossIntactAreRefused) {
    const auto store = LocalStorageStore::Open(nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("slot", "old"));
    // In order: a byte that UTF-8 never uses, an overlong encoding, an encoded surrogate, an
    // embedded NUL, and a three-byte character missing its last byte. The NUL case needs its
    // explicit length, or the string would end after "a".
    for (const std::string& bad : {std::string("a\xff"), std::string("\xc0\xaf"),
                                  std::string("\xed\xa0\x80"), std::string("a\0b", 3),
                                  std::string("\xe7\x83")}) {
        EXPECT_FALSE(store->SetString("slot", bad));
        // The same texts are refused as keys, for writing and for lookup.
        EXPECT_FALSE(store->SetString(bad, "v"));
        EXPECT_FALSE(store->HasKey(bad));
    }
    EXPECT_EQ(store->GetString("slot"), "old");
}

TEST_F(LocalStorageStoreTest, BlockedOrMissingStorageDegradesToAStoreThatRefusesSavesWithTheWarning) {
    // The blocked case must come first: setting the mode needs the storage object that the missing
    // case removes.
    for (const bool missing : {false, true}) {
        if (missing) {
            RemoveStorage();
        } else {
            SetStorageMode(2);
        }
        std::string error;
        EXPECT_EQ(LocalStorageStore::Open(&error), nullptr);
        EXPECT_FALSE(error.empty());

        // Where opening the web store directly gives null, this still yields a store object; the
        // warning and the reachable flag carry the bad news.
        const OpenedStore opened = OpenDefaultStore();
        ASSERT_TRUE(opened.store);
        EXPECT_EQ(opened.warning, kStoreUnavailableWarning);
        EXPECT_FALSE(opened.reachable);
        // No save is reported as kept when nothing can keep it.
        EXPECT_FALSE(opened.store->SetString("AutoSave", "this session"));
        EXPECT_FALSE(opened.store->HasKey("AutoSave"));
    }
}

TEST_F(LocalStorageStoreTest, StorageThatFailsLaterGivesFallbacks) {
    const auto store = LocalStorageStore::Open(nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("AutoSave", "saved"));
    // The storage fails only after a successful open and write. The value is still in the map, but
    // the thrown errors must turn into false or the fallback and not reach the caller.
    SetStorageMode(2);
    EXPECT_FALSE(store->HasKey("AutoSave"));
    EXPECT_EQ(store->GetString("AutoSave", "fallback"), "fallback");
    EXPECT_FALSE(store->SetString("AutoSave", "new"));
}

}  // namespace

#endif  // __EMSCRIPTEN__
