// The game scene's list of subsystem entries drives the save record: every key of the
// record is written by exactly one entry (or is the record's own), and each entry's
// section in the live scene writes its keys from the game, whatever the record held
// before, and leaves every other key alone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/SaveData.h"
#include "game/persistence/SaveManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/Subsystem.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/FoundInScene.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using foundinscene::Found;
using foundinscene::SceneOf;

namespace {

json Json(const game::SaveData& d) { return json::parse(d.ToJson()); }

// A record whose every member differs from a fresh record's (checked below), so that a
// section that writes a key shows it on both bases alike and one that does not keeps
// each base's value.
game::SaveData Odd() {
    game::SaveData d;
    d.playerPrefsKey = "odd";
    d.IsSaved = true;
    d.TimeMulti = 91.0f;
    d.TimePassingMulti = 91;
    d.IsTimeNaturalPass = false;
    d.IsCheckStatueBeforeAction = false;
    d.BasicHotness = 91.0f;
    d.statues = game::FourStatuses(9191.0f, 91.0f, 9.0f, 9.0f);
    d._cTime = game::ClockTime(9, 9, 9);
    game::ItemSaveData item;
    item.id = 91;
    d.itemsSaveList = {item};
    d.NextForceSleepTime = game::ClockTime(9, 19, 19);
    d.weatherList = {static_cast<game::WeatherType>(1), static_cast<game::WeatherType>(2)};
    d.nowPointIndex = 91;
    d.dateSum = 91;
    d.moneySum = 91.0f;
    d.layer = 91;
    game::Character card;
    card.id = 91;
    d.characterList = {card};
    d.backImageId = 91;
    d.strengthValue = 91.0f;
    d._stoneNumber = 91;
    d.IsSignToday = true;
    d.IsMonthCard = true;
    d.IsFirstCharge = true;
    d.IsFirstIntro = true;
    d.faintNumber = 91;
    d.isPaidDebt = true;
    d.BGMvolume = 0.91f;
    d.sfxVolume = 0.91f;
    game::DayHistory day;
    day.day = 91;
    d.history = {day};
    return d;
}

}  // namespace

TEST(SubsystemEntries, EveryRecordKeyIsWrittenByExactlyOneEntry) {
    std::map<std::string, std::vector<std::string>> writers;
    for (const char* key : game::SaveManager::OwnKeys()) writers[key].push_back("the record itself");
    for (const game::Subsystem* entry : game::GameScene::Entries()) {
        for (const char* key : entry->keys) writers[key].push_back(entry->name);
    }
    const json fresh = Json(game::SaveData{});
    for (const auto& [key, value] : fresh.items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(writers[key].size(), 1u) << "a record key with no entry, or with more than one";
    }
    for (const auto& [key, names] : writers) {
        EXPECT_TRUE(fresh.contains(key)) << names.front() << " names " << key << ", which the record lacks";
    }
}

TEST(SubsystemEntries, EachSectionOfAPlayedSceneWritesItsKeysFromTheGameAndNothingElse) {
    const json fresh = Json(game::SaveData{});
    const json odd = Json(Odd());
    for (const auto& [key, value] : fresh.items()) {
        EXPECT_NE(odd[key], value) << key << ": the odd record must differ from a fresh one here";
    }

    const storetest::TempDirectory folder;
    world::World game(3, false, {folder.Path().string(), false});
    game.GoTo("store");
    game.Arrive();
    game.Run("seconds 20");
    const game::SaveManager& save = Found<game::SaveManager>(SceneOf(game));
    ASSERT_FALSE(save.sections.empty());

    std::set<std::string> restored;
    for (const game::RecordSection& section : save.sections) {
        SCOPED_TRACE(section.name);
        ASSERT_TRUE(section.fill) << "a section with keys fills them";
        ASSERT_TRUE(section.restore) << "a section with keys restores them";
        game::SaveData fromFresh;
        game::SaveData fromOdd = Odd();
        section.fill(fromFresh);
        section.fill(fromOdd);
        const json a = Json(fromFresh);
        const json b = Json(fromOdd);
        const std::set<std::string> own(section.keys.begin(), section.keys.end());
        for (const auto& [key, value] : fresh.items()) {
            SCOPED_TRACE(key);
            if (own.count(key)) {
                EXPECT_EQ(a[key], b[key]) << "its key, not written from the game";
            } else {
                EXPECT_EQ(a[key], value) << "another entry's key, written here";
                EXPECT_EQ(b[key], odd[key]) << "another entry's key, written here";
            }
        }
    }

    // The whole fill is a function of the game alone: filled twice, over a fresh and an
    // odd record, it is the same record.
    game::SaveData once;
    game::SaveData twice = Odd();
    save.FillRecord(once);
    save.FillRecord(twice);
    save.FillRecord(twice);
    once.playerPrefsKey = twice.playerPrefsKey;
    EXPECT_EQ(Json(once), Json(twice));
}

// An app is one entry in the scene's list: its icon stands where that entry stands, and no
// second list can put it elsewhere or leave it out.
TEST(SubsystemEntries, ThePhonesIconsAreTheAppEntriesInTheListsOrder) {
    std::vector<std::string> fromEntries;
    for (const game::Subsystem* entry : game::GameScene::Entries()) {
        if (entry->app.IsApp()) fromEntries.push_back(entry->app.name);
    }
    const std::vector<std::string> expected = {"WeatherButton", "HealthButton",  "ShopButton",
                                               "MarketButton",  "SideGameButton", "HistoryButton",
                                               "SavesButton",   "SettingButton", "NoteButton"};
    EXPECT_EQ(fromEntries, expected);

    const storetest::TempDirectory folder;
    world::World game(3, false, {folder.Path().string(), false});
    engine::Node* apps = SceneOf(game).root().Find("Phone/Screen/Apps");
    ASSERT_NE(apps, nullptr);
    std::vector<std::string> icons;
    for (const auto& child : apps->children()) icons.push_back(child->name);
    EXPECT_EQ(icons, expected) << "the icons on the phone, in the order they were made";
}
