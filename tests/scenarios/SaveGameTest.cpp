// Saving and loading as a player meets it, through the driver and over a real store
// folder: the sleep's autosave surviving a quit, a manual slot, the ending's two
// choices, and the introduction of a new game that a loaded one skips.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/DefaultStore.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveDataReader.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

const char* const kSlots = "Phone/Screen/Pages/SavePage/Slots/";

void Store(const std::string& dir, const std::string& key, const std::string& text) {
    const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
    ASSERT_TRUE(opened.warning.empty()) << opened.detail;
    ASSERT_TRUE(opened.store->SetString(key, text));
}

std::string Stored(const std::string& dir, const std::string& key) {
    return engine::OpenStoreInDirectory(dir).store->GetString(key);
}

// The ending screen's buttons come once its text has typed itself out; a player taps
// them then.
std::string TapWhenShown(World& game, const std::string& path) {
    std::string error = game.Tap(path);
    for (int i = 0; i < 120 && (error.find("hidden") != std::string::npos ||
                                error.find("not interactable") != std::string::npos);
         ++i) {
        game.Run("seconds 0.5");
        error = game.Tap(path);
    }
    return error;
}

// A game saved at home on the first evening, with the members of the items, the cards,
// the stones, the quests and the rent filled in.
game::SaveData EveningRecord() {
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    r.statues = {180.5f, 30.0f, 70.0f, 65.0f};
    r._cTime = game::ClockTime(0, 19, 30);
    r.NextForceSleepTime = game::ClockTime(1, 2, 0);
    r.weatherList.assign(35, game::WeatherType::sunny);
    r.weatherList[1] = game::WeatherType::rain;
    r.weatherList[2] = game::WeatherType::overcast;
    r.nowPointIndex = HomeIndex();
    r.itemsSaveList = {{0, game::ItemType::possessed, 0.0f, {}, ""},
                       {1, game::ItemType::selling, 45.5f, game::ClockTime(1, 9, 30), ""}};
    r.characterList = {{0, 3, "card_cat_icon", "card_cat_large", nullptr, game::CardType::normal}};
    r.backImageId = 0;
    r._stoneNumber = 640;
    r.IsSignToday = true;
    r.layer = 3;
    r.strengthValue = 40.0f;
    r.isPaidDebt = true;
    r.BGMvolume = 0.3f;
    r.sfxVolume = 0.8f;
    return r;
}

void ExpectSameGame(const json& a, const json& b) {
    EXPECT_EQ(Now(a), Now(b));
    for (const char* s : {"Money", "Hotness", "Energy", "Water"}) {
        EXPECT_NEAR(a["statues"][s].get<float>(), b["statues"][s].get<float>(), 0.01f) << s;
    }
    EXPECT_EQ(a["point"], b["point"]);
    EXPECT_EQ(a["weatherList"], b["weatherList"]);
    EXPECT_EQ(a["nextForceSleepTime"], b["nextForceSleepTime"]);
    EXPECT_EQ(a["faintNumber"], b["faintNumber"]);
}

}  // namespace

TEST(SaveGame, TheSleepsAutosaveBringsBackTheSameGameAfterAQuit) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    const game::SaveData seeded = EveningRecord();
    Store(dir, "AutoSave", seeded.ToJson());

    json awake;
    {
        World game(3, false, {dir, true});
        json s = game.State();
        ASSERT_TRUE(s["intro"].is_null());  // a loaded game goes straight to play
        ASSERT_EQ(Now(s), At(0, 19, 30));
        EXPECT_NEAR(s["settings"]["music"].get<float>(), 0.3f, 1e-6);
        // A walk to the store and back, then to bed.
        game.GoTo("store");
        game.Arrive();
        game.GoTo("home");
        game.Arrive();
        game.WaitUntil(At(0, 20, 30));
        game.Start("HomeSleep");
        awake = game.Finish();
        ASSERT_GT(Now(awake), At(1, 2));
        ASSERT_EQ(awake["saves"].size(), 1u);
        EXPECT_EQ(awake["saves"][0]["key"], "AutoSave");
        EXPECT_EQ(awake["saves"][0]["day"], awake["time"]["days"]);
        game.Run("seconds 1");  // the player plays on a moment and quits
    }

    World again(3, false, {dir, true});
    const json s = again.State();
    EXPECT_TRUE(s["intro"].is_null());
    EXPECT_TRUE(s["naturalPass"].get<bool>());
    ExpectSameGame(s, awake);
    EXPECT_EQ(s["weatherList"][1], 3);

    // The side game is back as it was stored: the stones, the tower's floor, the cards.
    EXPECT_EQ(s["stones"], 640);
    EXPECT_EQ(s["layer"], 3);
    ASSERT_FALSE(s["collection"].empty());
    EXPECT_EQ(s["collection"][0]["amount"], 3);

    // The record written on waking holds it all as it was.
    const auto record = game::SaveDataReader::Read(Stored(dir, "AutoSave"));
    ASSERT_EQ(record.status, game::SaveReadStatus::Ok);
    const game::SaveData& r = record.data;
    // The fan still owned and the air cooler still listed, in the game and in its next record.
    ASSERT_GE(s["items"].size(), 2u);
    EXPECT_EQ(s["items"][0]["type"], 1);
    EXPECT_EQ(s["items"][1]["type"], 2);
    EXPECT_TRUE(s["isPaidDebt"].get<bool>());
    ASSERT_EQ(r.itemsSaveList.size(), s["items"].size());  // every item of the catalogue now
    EXPECT_EQ(r.itemsSaveList[1].type, game::ItemType::selling);
    EXPECT_FLOAT_EQ(r.itemsSaveList[1].realPrice, 45.5f);  // the listed item keeps its asking price
    EXPECT_EQ(r.itemsSaveList[1].realSoldTime.TransToMinutes(), game::ClockTime(1, 9, 30).TransToMinutes());
    ASSERT_EQ(r.characterList.size(), s["collection"].size());  // every card of the box now
    EXPECT_EQ(r.characterList[0].amount, 3);
    EXPECT_EQ(r._stoneNumber, 640);
    EXPECT_TRUE(r.IsSignToday);
    EXPECT_EQ(r.layer, 3);
    EXPECT_TRUE(r.isPaidDebt);
    EXPECT_FALSE(r.IsFirstIntro);
    EXPECT_FLOAT_EQ(r.sfxVolume, 0.8f);
}

TEST(SaveGame, ASlotSavedThenPlayedPastLoadsBackItsMoment) {
    const storetest::TempDirectory folder;
    World game(5, false, {folder.Path().string(), false});
    game.GoTo("store");
    game.Arrive();
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2"), "");
    EXPECT_FALSE(game.Active(std::string(kSlots) + "Slot_Save2/LoadButton"));  // nothing to load yet
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2/SaveButton"), "");
    const json saved = game.State();
    ASSERT_EQ(saved["saves"].size(), 1u);
    EXPECT_EQ(saved["saves"][0]["key"], "Save2");
    EXPECT_EQ(saved["saves"][0]["money"], saved["statues"]["Money"]);
    EXPECT_TRUE(game.Active(std::string(kSlots) + "Slot_Save2/LoadButton"));
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2"), "");  // collapse: the face shows the record
    const json face = game.Run("tree " + std::string(kSlots) + "Slot_Save2/Time/Text");
    EXPECT_EQ(face["tree"]["text"], "第1日");
    ASSERT_EQ(game.Tap("Phone/Screen/QuitButton"), "");
    game.Run("seconds 1");

    // Play on: a walk and a shift later the game is elsewhere and richer.
    game.GoTo("fastfood");
    game.Arrive();
    game.Start("KitchenShift");
    const json later = game.Finish();
    ASSERT_GT(Now(later), Now(saved));
    ASSERT_GT(Money(later), Money(saved));

    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2"), "");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2/LoadButton"), "");
    game.Run("frames 2");
    const json loaded = game.State();
    EXPECT_TRUE(loaded["intro"].is_null());
    EXPECT_TRUE(loaded["page"].is_null());
    // The game as the slot holds it: the frame of the tap had moved the clock on a little
    // after the save.
    const game::SaveData record = game::SaveDataReader::Read(Stored(folder.Path().string(), "Save2")).data;
    EXPECT_NEAR(Now(loaded), record._cTime.TransToMinutes(), 1);
    EXPECT_NEAR(Money(loaded), record.statues.Money, 0.01f);
    EXPECT_NEAR(Now(loaded), Now(saved), 1);
    EXPECT_EQ(loaded["point"], saved["point"]);
    EXPECT_EQ(loaded["weatherList"], saved["weatherList"]);
}

TEST(SaveGame, AfterAnEndingARestartIsANewGameAndTheAutosaveStillLoads) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    game::SaveData weak = EveningRecord();
    weak.faintNumber = 3;  // the next faint is the last
    weak.statues.Energy = 0.4f;
    Store(dir, "AutoSave", weak.ToJson());

    World game(2, false, {dir, true});
    json s = game.State();
    for (int i = 0; i < 600 && s["ending"].is_null(); ++i) {
        game.Run("frames 10");
        s = game.State();
    }
    ASSERT_FALSE(s["ending"].is_null()) << "the fourth faint never came";
    ASSERT_EQ(TapWhenShown(game, "EndScreen/RestartButton"), "");
    game.Run("frames 2");
    s = game.State();
    EXPECT_EQ(Now(s), At(0, 5));  // a new game although the autosave is there
    EXPECT_FLOAT_EQ(Money(s), 200.0f);
    EXPECT_FALSE(s["intro"].is_null());  // with its introduction
    EXPECT_EQ(s["faintNumber"], 0);
    game.SkipIntro();

    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_AutoSave"), "");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_AutoSave/LoadButton"), "");
    game.Run("frames 2");
    s = game.State();
    EXPECT_EQ(Now(s), At(0, 19, 30));
    EXPECT_EQ(s["faintNumber"], 3);
    EXPECT_TRUE(s["intro"].is_null());

    // The ending's own load button goes back to the same record.
    for (int i = 0; i < 600 && s["ending"].is_null(); ++i) {
        game.Run("frames 10");
        s = game.State();
    }
    ASSERT_FALSE(s["ending"].is_null());
    ASSERT_EQ(TapWhenShown(game, "EndScreen/LoadButton"), "");
    game.Run("frames 2");
    s = game.State();
    EXPECT_TRUE(s["ending"].is_null());
    EXPECT_EQ(Now(s), At(0, 19, 30));
}

TEST(SaveGame, TheEndingsLoadWithoutAnAutosaveIsToldAboveTheEndingScreen) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    game::SaveData weak = EveningRecord();
    weak.faintNumber = 3;
    weak.statues.Energy = 0.4f;
    // Loaded from a manual slot; no autosave has ever been written.
    Store(dir, "Save1", weak.ToJson());
    World game(2, false, {dir, false});
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save1"), "");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save1/LoadButton"), "");
    game.Run("frames 2");
    json s = game.State();
    for (int i = 0; i < 600 && s["ending"].is_null(); ++i) {
        game.Run("frames 10");
        s = game.State();
    }
    ASSERT_FALSE(s["ending"].is_null());
    game.State();
    game.sounds.clear();
    ASSERT_EQ(TapWhenShown(game, "EndScreen/LoadButton"), "");
    s = game.State();
    EXPECT_EQ(s["notice"], "未找到游戏存档！");
    EXPECT_TRUE(game.Visible("SaveNotice/Banner/Text"));
    EXPECT_FALSE(s["ending"].is_null());  // the ending stays
    EXPECT_TRUE(game.Heard("CantTip"));
    EXPECT_EQ(game.CountPlain("未找到游戏存档！"), 1);
}

TEST(SaveGame, ANewGameShowsTheIntroductionAndTheGuideALoadedOneDoesNot) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        World game(4, false, {dir, true});
        json s = game.State();
        ASSERT_FALSE(s["intro"].is_null());
        EXPECT_EQ(s["intro"]["step"], "conversation");
        EXPECT_FALSE(s["naturalPass"].get<bool>());
        const int start = Now(s);
        game.Run("seconds 12");
        s = game.State();
        EXPECT_EQ(s["intro"]["step"], "guide");
        EXPECT_EQ(s["intro"]["bubbles"], 8);
        EXPECT_EQ(Now(s), start);  // time held back all along
        EXPECT_FALSE(game.Heard("Music_Summer_1"));
        int taps = 0;
        while (!game.State()["intro"].is_null() && taps < 20) {
            ASSERT_EQ(game.Tap("Guide/TapArea"), "");
            ++taps;
        }
        EXPECT_EQ(taps, 7);
        s = game.State();
        EXPECT_TRUE(s["naturalPass"].get<bool>());
        EXPECT_TRUE(game.Heard("Music_Summer_1"));
        game.Run("seconds 2");
        EXPECT_GT(Now(game.State()), start);
        // Straight to bed at the first chance and a night's sleep: the autosave.
        game.WaitUntil(At(0, 19, 10));
        game.Start("HomeSleep");
        game.Finish();
    }
    World loaded(4, false, {dir, true});
    loaded.Run("frames 5");
    EXPECT_TRUE(loaded.State()["intro"].is_null());
    EXPECT_FALSE(loaded.Active("Intro"));
    EXPECT_FALSE(loaded.Active("Guide"));
    EXPECT_TRUE(loaded.Heard("Music_Summer_1"));
}

// The month in review is part of the record: a slot brings back the days played before
// it, and a record written before the history was kept loads with none and starts it.
TEST(SaveGame, TheMonthsHistoryComesBackWithItsSlotAndAnOlderRecordLoadsWithout) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        World game(5, false, {dir, false});
        game.GoTo("fastfood");
        game.Arrive();
        game.Start("KitchenShift");
        game.Finish();
        ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
        game.Run("seconds 1");
        ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2"), "");
        ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2/SaveButton"), "");
    }
    const game::SaveData record = game::SaveDataReader::Read(Stored(dir, "Save2")).data;
    ASSERT_EQ(record.history.size(), 1u);
    ASSERT_FALSE(record.history[0].earnedOn.empty());
    EXPECT_EQ(record.history[0].earnedOn[0].what, "后厨打工");

    // Loaded as the autosave of a new start.
    Store(dir, "AutoSave", Stored(dir, "Save2"));
    {
        World game(5, false, {dir, false});
        const json s = game.State();
        ASSERT_EQ(s["history"].size(), 1u);
        EXPECT_EQ(s["history"][0]["earnedOn"][0]["what"], "后厨打工");
        EXPECT_NEAR(s["history"][0]["earned"].get<double>(), record.history[0].earned.ToYuan(), 0.01);
    }

    // The same record without the member, as an older version wrote it.
    json old = json::parse(Stored(dir, "Save2"));
    old.erase("history");
    Store(dir, "AutoSave", old.dump());
    World game(5, false, {dir, false});
    const json s = game.State();
    EXPECT_NEAR(Money(s), record.statues.Money, 0.01f);  // the game itself is there
    EXPECT_TRUE(s["notice"].is_null() || s["notice"] == "") << s["notice"];
    game.Run("seconds 2");
    const json later = game.State();
    ASSERT_EQ(later["history"].size(), 1u);  // today, from the moment it was loaded
    EXPECT_EQ(later["history"][0]["earned"], 0.0f);
}
