// Another program holding the store file. Locked whole before the game starts: the game
// starts without a pause, says the saves cannot be reached (not that there are none),
// treats the player as one who has played before, reports every save as failed, and
// leaves every file on disk exactly as it was, so the saves are all there once the lock is
// gone. Write-locked while the game plays: a save answers at once with the failed-save
// path, and the next one after the lock lands.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/store/DefaultStore.h"
#include "game/persistence/SaveButton.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveManager.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;
namespace fs = std::filesystem;

namespace {

const std::string kSlots = "Phone/Screen/Pages/SavePage/Slots/";

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

std::string Record(const std::string& key, int day, float money) {
    game::SaveData r;
    r.playerPrefsKey = key;
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    r.statues = {money, 25.0f, 80.0f, 70.0f};
    r._cTime = game::ClockTime(day, 10, 0);
    r.NextForceSleepTime = game::ClockTime(day + 1, 4, 0);
    r.weatherList.assign(35, game::WeatherType::cloudy);
    r.nowPointIndex = HomeIndex();
    return r.ToJson();
}

// Another program holding the store file to itself, as an open database browser can.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        ok_ = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) ==
              SQLITE_OK;
    }
    ~ExclusiveHolder() { sqlite3_close(db_); }
    ExclusiveHolder(const ExclusiveHolder&) = delete;
    ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;
    bool ok() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

std::string FaceText(World& game, const std::string& slot) {
    const json r = game.Run("tree " + kSlots + "Slot_" + slot + "/Time/Text");
    return r["ok"].get<bool>() ? r["tree"]["text"].get<std::string>() : "<missing>";
}

}  // namespace

TEST(StoreOutOfReach, ALockedStoreIsShownOutOfReachRefusesSavesAndIsLeftByteForByte) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.reachable) << opened.detail;
        ASSERT_TRUE(opened.store->SetString("AutoSave", Record("AutoSave", 3, 150.0f)));
        ASSERT_TRUE(opened.store->SetString("Save1", Record("Save1", 5, 88.0f)));
    }
    {
        const ExclusiveHolder other(dir + "/" + std::string(engine::kStoreFileName));
        ASSERT_TRUE(other.ok());
        const auto before = Snapshot(folder.Path());

        const auto start = std::chrono::steady_clock::now();
        // The introduction is left to play if the game thinks this a new player.
        World game(1, false, {dir, true});
        const double startMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(startMs, 1500.0);  // the game's own start included; the lock once cost 3 s on top

        game.Run("frames 2");
        json s = game.State();
        EXPECT_EQ(game.CountPlain(std::string(engine::kStoreBusyWarning)), 1);
        EXPECT_EQ(s["notice"], std::string(engine::kStoreBusyWarning));
        EXPECT_TRUE(s["intro"].is_null());  // saves on disk: not a new player
        EXPECT_EQ(Now(s), At(0, 5));        // but a new game, as nothing could be read

        ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
        game.Run("seconds 1");
        for (const char* slot : {"AutoSave", "Save1", "Save2"}) {
            EXPECT_EQ(FaceText(game, slot), game::SaveButton::kUnreachableText) << slot;
        }
        EXPECT_EQ(game.State()["saves"].size(), 0u);

        ASSERT_EQ(game.Tap(kSlots + "Slot_Save1"), "");
        ASSERT_EQ(game.Tap(kSlots + "Slot_Save1/SaveButton"), "");
        EXPECT_EQ(game.CountPlain(game::SaveManager::kWriteFailed), 1);
        EXPECT_TRUE(game.Heard("CantTip"));
        EXPECT_FALSE(game.Heard("Ok"));
        // The slot keeps saying what it said: no record appears where none was read.
        EXPECT_EQ(FaceText(game, "Save1"), game::SaveButton::kUnreachableText);
        EXPECT_EQ(game.State()["saves"].size(), 0u);

        EXPECT_EQ(Snapshot(folder.Path()), before);
    }

    // With the lock gone the next start plays the autosave, and the slot is as it was.
    World again(1, false, {dir, true});
    again.Run("frames 2");
    const json s = again.State();
    EXPECT_EQ(Now(s), At(3, 10));
    EXPECT_FLOAT_EQ(Money(s), 150.0f);
    ASSERT_EQ(s["saves"].size(), 2u);
    EXPECT_EQ(s["saves"][1]["key"], "Save1");
    EXPECT_EQ(s["saves"][1]["day"], 5);
}

TEST(StoreOutOfReach, ASaveUnderAnotherProgramsWriteLockFailsAtOnceAndTheNextOneLands) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.store->SetString("Save1", Record("Save1", 5, 88.0f)));
    }
    World game(1, false, {dir, false});
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap(kSlots + "Slot_Save1"), "");
    game.State();

    sqlite3* other = nullptr;
    sqlite3_open((dir + "/" + std::string(engine::kStoreFileName)).c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(game.Tap(kSlots + "Slot_Save1/SaveButton"), "");  // the tap and its frame
    const double tapMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(tapMs, 1000.0);  // it was three seconds
    EXPECT_EQ(game.CountPlain(game::SaveManager::kWriteFailed), 1);
    EXPECT_TRUE(game.Heard("CantTip"));
    EXPECT_FALSE(game.Heard("Ok"));
    // The slot still shows the record it holds.
    EXPECT_EQ(FaceText(game, "Save1"), game::SaveButton::DayText(5));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(game.Tap(kSlots + "Slot_Save1/SaveButton"), "");
    game.State();
    EXPECT_TRUE(game.Heard("Ok"));
    EXPECT_EQ(FaceText(game, "Save1"), game::SaveButton::DayText(0));
    const json saved = game.State()["saves"];
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["day"], 0);
}
