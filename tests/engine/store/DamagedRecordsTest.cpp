/*
 * Checks how a damaged text is copied aside in a store before anything replaces it. CopyAside
 * derives the copy's key from the record's key and a UTC stamp, and reports whether an equal copy
 * was already there. A MemoryStore shows which keys and values result, and a store that rejects
 * writes shows the failure path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/store/DamagedRecords.h"
#include "engine/store/MemoryStore.h"

using engine::DamagedRecords;
using engine::MemoryStore;

namespace {

// 2026-06-23 14:15:02 UTC.
constexpr std::time_t kNoon = 1782224102;

class RefusingStore final : public engine::Store {
public:
    bool HasKey(std::string_view) const override { return false; }
    std::string GetString(std::string_view, std::string_view fallback) const override { return std::string(fallback); }
    bool SetString(std::string_view, std::string_view) override { return false; }
};

}  // namespace

TEST(DamagedRecords, KeepsTheTextUnderAStampedKeyOnceAndNeverOverAnother) {
    MemoryStore store;
    const std::string text = "{\"IsSaved\": tru";
    const auto first = DamagedRecords::CopyAside(store, "AutoSave", text, kNoon);
    ASSERT_TRUE(first.ok);
    EXPECT_FALSE(first.existing);
    EXPECT_EQ(first.copyKey, "AutoSave.damaged-" + DamagedRecords::Stamp(kNoon));
    EXPECT_EQ(store.GetString(first.copyKey), text);

    // The same text again (the next start): no second copy.
    const auto again = DamagedRecords::CopyAside(store, "AutoSave", text, kNoon + 60);
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.existing);
    EXPECT_EQ(again.copyKey, first.copyKey);

    // Another damaged text in the same second takes a key of its own.
    const auto other = DamagedRecords::CopyAside(store, "AutoSave", "[]", kNoon);
    ASSERT_TRUE(other.ok);
    EXPECT_EQ(other.copyKey, first.copyKey + "-2");
    EXPECT_EQ(store.GetString(first.copyKey), text);
    EXPECT_EQ(store.GetString(other.copyKey), "[]");

    // A slot's copies are named after the slot.
    EXPECT_EQ(DamagedRecords::CopyAside(store, "Save2", text, kNoon).copyKey.rfind("Save2.damaged-", 0), 0u);
}

TEST(DamagedRecords, AStoreThatRefusesTheCopySaysSo) {
    RefusingStore store;
    const auto copy = DamagedRecords::CopyAside(store, "AutoSave", "x", kNoon);
    EXPECT_FALSE(copy.ok);
    EXPECT_FALSE(copy.error.empty());
}

// 1782224102 is 20627 whole days, which gives 2026-06-23, plus 51302 seconds, which gives
// 14:15:02.
TEST(DamagedRecords, TheStampIsTheTimeInUtc) { EXPECT_EQ(DamagedRecords::Stamp(kNoon), "20260623-141502"); }
