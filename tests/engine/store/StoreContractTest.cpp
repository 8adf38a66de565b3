// The behaviour every store promises the save code, run against each store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/store/MemoryStore.h"
#include "tests/engine/store/TempDirectory.h"

#ifndef __EMSCRIPTEN__
#include "engine/store/SqliteStore.h"
#endif

using namespace engine;

namespace {

// One way to get a store. The name ends up in the test names, so it may hold only letters, digits
// and underscores.
struct StoreKind {
    const char* name;
    // Opens the store kept in `folder` (stores without files ignore it).
    std::function<std::unique_ptr<Store>(const storetest::TempDirectory& folder)> open;
};

// Runs each TEST_P below once per StoreKind, with a new folder and a newly opened store every
// time. A failed ASSERT in SetUp keeps the test body from running, so the tests may use `store`
// without a null check.
class StoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Ok());
        store = GetParam().open(folder);
        ASSERT_NE(store, nullptr);
    }

    // Must stay above `store`: members are destroyed in reverse order, so the store closes its
    // files before the folder is deleted.
    storetest::TempDirectory folder;
    std::unique_ptr<Store> store;
};

TEST_P(StoreContract, MissingKeyIsAbsentAndGivesTheFallback) {
    EXPECT_FALSE(store->HasKey("AutoSave"));
    EXPECT_EQ(store->GetString("AutoSave"), "");
    EXPECT_EQ(store->GetString("AutoSave", "none"), "none");
}

TEST_P(StoreContract, ValuesRoundTripByteForByte) {
    const std::string big(300000, 'x');
    // The length is passed because the string would otherwise end at the zero byte.
    const std::string withZero("a\0b", 3);
    const struct {
        std::string key;
        std::string value;
    } cases[] = {
        {"AutoSave", R"({"IsSaved":true,"statues":{"Money":234.6}})"},
        {"存档1", "热浪：第5日 ￥235 🌡️"},
        {"quote'\"key; DROP TABLE store;--", "'); DELETE FROM store; --"},
        {"empty", ""},
        {"big", big},
        {"zero", withZero},
        {"", "empty key"},
    };
    // All pairs are written before the first is read, so two keys that collided or a value that
    // ran as SQL would show up in the second loop.
    for (const auto& c : cases) ASSERT_TRUE(store->SetString(c.key, c.value)) << c.key;
    for (const auto& c : cases) {
        EXPECT_TRUE(store->HasKey(c.key)) << c.key;
        // An empty stored value is a value, not a missing key.
        EXPECT_EQ(store->GetString(c.key, "fallback"), c.value) << c.key;
    }
}

TEST_P(StoreContract, OverwriteReplacesTheWholeValue) {
    // Going from 5000 characters to 5 would expose a store that overwrites in place and leaves the
    // tail.
    ASSERT_TRUE(store->SetString("slot", std::string(5000, 'L')));
    ASSERT_TRUE(store->SetString("slot", "short"));
    EXPECT_EQ(store->GetString("slot"), "short");
    ASSERT_TRUE(store->SetString("other", "untouched"));
    ASSERT_TRUE(store->SetString("slot", "third"));
    EXPECT_EQ(store->GetString("slot"), "third");
    EXPECT_EQ(store->GetString("other"), "untouched");
}

TEST_P(StoreContract, KeysAreExactNotPrefixesOrCaseFolded) {
    // One stored key is probed with another case, a shorter prefix and a trailing space; none may
    // match.
    ASSERT_TRUE(store->SetString("Slot", "1"));
    EXPECT_FALSE(store->HasKey("slot"));
    EXPECT_FALSE(store->HasKey("Slo"));
    EXPECT_FALSE(store->HasKey("Slot "));
}

std::vector<StoreKind> Kinds() {
    std::vector<StoreKind> kinds;
    kinds.push_back({"Memory", [](const storetest::TempDirectory&) -> std::unique_ptr<Store> {
                         return std::make_unique<MemoryStore>();
                     }});
#ifndef __EMSCRIPTEN__
    kinds.push_back({"Sqlite", [](const storetest::TempDirectory& folder) -> std::unique_ptr<Store> {
                         std::string error;
                         // The folder "saves" does not exist yet, so Open has to create it.
                         auto store = SqliteStore::Open(folder.File("saves/heatwave.db"), &error);
                         // EXPECT and not ASSERT, because ASSERT returns without a value and this
                         // lambda returns a store. SetUp stops the test when the result is null.
                         EXPECT_TRUE(store) << error;
                         return store;
                     }});
#endif
    return kinds;
}

// The last argument names the variants after their kind, as in
// Stores/StoreContract.OverwriteReplacesTheWholeValue/Memory, instead of by index.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
