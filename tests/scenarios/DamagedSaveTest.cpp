// A damaged autosave in the store, kind by kind: the game always starts, keeps what it
// can, tells the player in one notice, and the damaged text is still in the store, byte
// for byte, under a key of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/DefaultStore.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/StoredRecord.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

// Builds the text of a sound save and lets the caller spoil one part of it. The change is made on
// parsed JSON, so the result is still well-formed and a case tests only the member it touches.
std::string Record(const std::function<void(nlohmann::ordered_json&)>& change) {
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    // Money 150 and the clock at day 2, 10:00 differ on purpose from a new game's 200 and day 0,
    // 5:00; that is how the test tells a kept save from a fresh start.
    r.statues = {150.0f, 25.0f, 80.0f, 70.0f};
    r._cTime = game::ClockTime(2, 10, 0);
    r.NextForceSleepTime = game::ClockTime(3, 4, 0);
    r.weatherList.assign(35, game::WeatherType::cloudy);
    r.nowPointIndex = 1;
    r.characterList = {{0, 2, "card_cat_icon", "card_cat_large", nullptr, game::CardType::normal}};
    auto j = nlohmann::ordered_json::parse(r.ToJson());
    change(j);
    return j.dump();
}

// Kept means the save is repaired and played on from its own clock and money; NewGame means it is
// refused as a whole.
enum class Outcome { Kept, NewGame };

const char* const kSlots = "Phone/Screen/Pages/SavePage/Slots/";

// The feed's lines so far that contain `text`, and those that tell of any damage.
int Containing(world::World& game, const std::string& text) {
    game.State();
    return static_cast<int>(std::count_if(game.messages.begin(), game.messages.end(), [&](const std::string& m) {
        return Plain(m).find(text) != std::string::npos;
    }));
}
int DamageNotices(world::World& game) { return Containing(game, "无法读取") + Containing(game, "无法另存"); }

// Loads a slot as a player does: the saves app, the slot's face, its Load button.
void LoadSlot(world::World& game, const std::string& key) {
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_" + key), "");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_" + key + "/LoadButton"), "");
    game.Run("frames 2");
}

}  // namespace

TEST(DamagedSave, EachKindStartsTheGameKeepsWhatItCanAndLeavesTheTextInTheStore) {
    struct Case {
        const char* name;
        std::string text;
        Outcome outcome;
        std::function<void(const json&)> check;  // on the state of the started game
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"IsSaved\":true,\"statues\":{\"Mon", Outcome::NewGame, nullptr},
        {"members of the wrong type",
         Record([](auto& j) {
             j["TimeMulti"] = "fast";
             j["dateSum"] = "six";
             j["faintNumber"] = nlohmann::ordered_json::array();
         }),
         Outcome::Kept,
         [](const json& s) {
             EXPECT_FLOAT_EQ(s["timeMulti"].get<float>(), 15.0f);  // the default
             EXPECT_EQ(s["faintNumber"], 0);
         }},
        {"an unknown point", Record([](auto& j) { j["nowPointIndex"] = 99; }), Outcome::Kept,
         [](const json& s) { EXPECT_EQ(s["point"]["name"], "出租屋"); }},
        {"34 weathers",
         Record([](auto& j) { j["weatherList"].erase(j["weatherList"].begin()); }), Outcome::Kept,
         [](const json& s) {
             EXPECT_EQ(s["weatherList"].size(), 35u);  // a month drawn anew
             EXPECT_EQ(s["weatherList"][1], 3);        // with the new game's rainy second day
         }},
        {"an unknown weather", Record([](auto& j) { j["weatherList"][4] = 7; }), Outcome::Kept,
         [](const json& s) { EXPECT_EQ(s["weatherList"].size(), 35u); }},
        {"negative money", Record([](auto& j) { j["statues"]["Money"] = -20; }), Outcome::NewGame, nullptr},
        {"money that is no number",
         [] {
             std::string t = Record([](auto&) {});
             t.replace(t.find("\"Money\":150"), 11, "\"Money\":1e999");
             return t;
         }(),
         Outcome::NewGame, nullptr},
        {"a card amount below zero", Record([](auto& j) { j["characterList"][0]["amount"] = -4; }), Outcome::Kept,
         nullptr},
        {"an unusable item entry",
         Record([](auto& j) { j["itemsSaveList"] = nlohmann::ordered_json::parse(R"([{"id":0,"type":12}])"); }),
         Outcome::Kept, nullptr},
        {"a clock before the start",
         Record([](auto& j) { j["_cTime"] = {{"_days", 0}, {"_hours", 3}, {"_minutes", 0}}; }), Outcome::NewGame,
         nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const storetest::TempDirectory folder;
        const std::string dir = folder.Path().string();
        ASSERT_TRUE(engine::OpenStoreInDirectory(dir).store->SetString("AutoSave", c.text));

        json s;
        {
            World game(1, false, {dir, true});
            game.Run("frames 2");
            s = game.State();
            ASSERT_EQ(s["scene"], "GameScene");
            if (c.outcome == Outcome::NewGame) {
                EXPECT_EQ(Now(s), At(0, 5));
                EXPECT_FLOAT_EQ(Money(s), 200.0f);
                EXPECT_FALSE(s["intro"].is_null());
                EXPECT_EQ(game.CountPlain(game::StoredRecord::RefusedNotice("AutoSave")), 1);
            } else {
                EXPECT_EQ(Now(s), At(2, 10));
                EXPECT_FLOAT_EQ(Money(s), 150.0f);
                EXPECT_TRUE(s["intro"].is_null());
                EXPECT_EQ(game.CountPlain(game::StoredRecord::RepairedNotice("AutoSave")), 1);
            }
            if (c.check) c.check(s);
            EXPECT_EQ(game.Run("tree SaveNotice/Banner/Text")["tree"]["visible"], true);
        }

        const engine::OpenedStore store = engine::OpenStoreInDirectory(dir);
        const std::string copyKey = store.store->GetString("AutoSave.damaged-last");
        EXPECT_EQ(copyKey.rfind("AutoSave.damaged-", 0), 0u) << copyKey;
        EXPECT_EQ(store.store->GetString(copyKey), c.text);
        EXPECT_EQ(store.store->GetString("AutoSave"), c.text);  // nothing was saved over it yet

        // Starting again neither copies it twice nor loses it.
        { World again(1, false, {dir, true}); }
        EXPECT_EQ(engine::OpenStoreInDirectory(dir).store->GetString("AutoSave.damaged-last"), copyKey);
    }
}

TEST(DamagedSave, AStoreThatCannotBeOpenedGivesOneNoticeAndEverySaveReportsFailure) {
    const storetest::TempDirectory folder;
    // A file where the store's folder should be.
    const std::string blocker = folder.File("blocker");
    std::ofstream(blocker) << "not a folder";
    World game(1, false, {blocker + "/heatwave", false});
    game.Run("frames 2");
    EXPECT_EQ(game.CountPlain(std::string(engine::kStoreUnavailableWarning)), 1);
    // Nothing can be kept, so a save says it failed rather than that it was kept.
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap("Phone/Screen/Pages/SavePage/Slots/Slot_Save1"), "");
    ASSERT_EQ(game.Tap("Phone/Screen/Pages/SavePage/Slots/Slot_Save1/SaveButton"), "");
    EXPECT_EQ(game.CountPlain(game::SaveManager::kWriteFailed), 1);
    EXPECT_TRUE(game.Heard("CantTip"));
    EXPECT_FALSE(game.Heard("Ok"));
    EXPECT_EQ(game.State()["saves"].size(), 0u);
}

// Each damaged record in the slot it is stored in: what becomes of it, the copy kept, and
// the one notice naming its slot, told when it is found and not again when the scene is
// built anew (another slot loaded) nor when the repaired slot itself is loaded.
TEST(DamagedSave, EachDamagedRecordIsToldOnceNamingItsSlot) {
    enum class Read { Ok, Repaired, Refused };
    struct Case {
        const char* name;
        std::string key;
        std::string text;
        Read outcome;
        std::string notice;
        // Found by the scene's content checks alone: a manual slot's face reads it well,
        // and the damage is found (and told) when the slot is loaded.
        bool foundOnLoad = false;
    };
    const std::string repairedAuto = "自动存档有部分内容无法读取，已改用默认值；原样已另存一份。";
    const std::vector<Case> cases = {
        {"a whole record", "Save1", Record([](auto&) {}), Read::Ok, ""},
        {"an autosave marked unsaved", "AutoSave", Record([](auto& j) { j["IsSaved"] = false; }), Read::Repaired,
         repairedAuto},
        {"an autosave without the mark", "AutoSave", Record([](auto& j) { j.erase("IsSaved"); }), Read::Repaired,
         repairedAuto},
        {"an autosave past the map", "AutoSave", Record([](auto& j) { j["nowPointIndex"] = 99; }), Read::Repaired,
         repairedAuto},
        {"an autosave before the start", "AutoSave",
         Record([](auto& j) { j["_cTime"] = {{"_days", 0}, {"_hours", 3}, {"_minutes", 0}}; }), Read::Refused,
         "自动存档已损坏，无法读取；原样已另存一份。"},
        {"energy at the largest float", "Save1", Record([](auto& j) { j["statues"]["Energy"] = 3.4e38; }),
         Read::Repaired, "存档一有部分内容无法读取，已改用默认值；原样已另存一份。"},
        {"a card the box does not have", "Save1",
         Record([](auto& j) { j["characterList"].push_back({{"id", 99}, {"amount", 1}, {"type", 0}}); }),
         Read::Repaired, "存档一有部分内容无法读取，已改用默认值；原样已另存一份。", true},
        {"a history day of no number", "Save2",
         Record([](auto& j) { j["history"] = nlohmann::ordered_json::parse(R"([{"day":"one","money":150}])"); }),
         Read::Repaired, "存档二有部分内容无法读取，已改用默认值；原样已另存一份。"},
        {"not JSON", "Save3", "{\"IsSaved\":true,\"statues\":{\"Mon", Read::Refused,
         "存档三已损坏，无法读取；原样已另存一份。"},
        {"past the size limit", "Save2", Record([](auto&) {}) + std::string(300 * 1024, ' '), Read::Refused,
         "存档二已损坏，无法读取；原样已另存一份。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const storetest::TempDirectory folder;
        const std::string dir = folder.Path().string();
        // A good record in another slot: the autosave (day 2, 10:00) beside a manual slot,
        // a first slot (day 1, 08:00) beside the autosave.
        const bool automatic = c.key == "AutoSave";
        const std::string other = automatic ? "Save1" : "AutoSave";
        {
            const engine::OpenedStore store = engine::OpenStoreInDirectory(dir);
            ASSERT_TRUE(store.store->SetString(c.key, c.text));
            ASSERT_TRUE(store.store->SetString(other, Record([&](auto& j) {
                if (automatic) j["_cTime"] = {{"_days", 1}, {"_hours", 8}, {"_minutes", 0}};
            })));
        }

        World game(1, false, {dir, false});
        game.Run("frames 2");
        const json s = game.State();
        if (automatic) {
            EXPECT_EQ(Now(s), c.outcome == Read::Refused ? At(0, 5) : At(2, 10));
        } else {
            EXPECT_EQ(Now(s), At(2, 10));  // the good autosave, whatever the slot holds
            const bool listed = std::any_of(s["saves"].begin(), s["saves"].end(),
                                            [&](const json& slot) { return slot["key"] == c.key; });
            EXPECT_EQ(listed, c.outcome != Read::Refused);
        }
        EXPECT_EQ(DamageNotices(game), c.notice.empty() || c.foundOnLoad ? 0 : 1);
        if (!c.notice.empty() && !c.foundOnLoad) {
            EXPECT_EQ(Containing(game, c.notice), 1);
            EXPECT_TRUE(game.Visible("SaveNotice/Banner/Text"));
        }

        // Another scene build tells nothing more; nor does loading the repaired slot.
        LoadSlot(game, other);
        EXPECT_EQ(Now(game.State()), automatic ? At(1, 8) : At(2, 10));
        if (!automatic && c.outcome == Read::Repaired) {
            LoadSlot(game, c.key);
            EXPECT_EQ(Now(game.State()), At(2, 10));
        }
        EXPECT_EQ(DamageNotices(game), c.notice.empty() ? 0 : 1);
        if (!c.notice.empty()) {
            EXPECT_EQ(Containing(game, c.notice), 1);
        }

        const engine::OpenedStore store = engine::OpenStoreInDirectory(dir);
        const std::string copyKey = store.store->GetString(c.key + ".damaged-last");
        if (c.outcome == Read::Ok) {
            EXPECT_EQ(copyKey, "");
        } else {
            EXPECT_EQ(copyKey.rfind(c.key + ".damaged-", 0), 0u) << copyKey;
            EXPECT_EQ(store.store->GetString(copyKey), c.text);
        }
    }
}

// Cards are owned by id, wherever their entries stand in the record's list: a list
// written backwards loads the same cards, and the next save writes them back by id.
TEST(DamagedSave, AReversedCardListLoadsTheSameCards) {
    const std::vector<int> owned = {0, 2, 3, 4, 6, 7, 8};
    const auto amountOf = [&](int id) {
        return std::find(owned.begin(), owned.end(), id) != owned.end() ? 1 + id % 3 : 0;
    };
    const std::string text = Record([&](auto& j) {
        auto list = nlohmann::ordered_json::array();
        for (int id = 13; id >= 0; --id) list.push_back({{"id", id}, {"amount", amountOf(id)}, {"type", 0}});
        j["characterList"] = list;
        j["backImageId"] = 8;
    });
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    ASSERT_TRUE(engine::OpenStoreInDirectory(dir).store->SetString("AutoSave", text));

    World game(1, false, {dir, false});
    game.Run("frames 2");
    const json s = game.State();
    ASSERT_EQ(s["collection"].size(), 14u);
    for (const json& card : s["collection"]) {
        SCOPED_TRACE(card.dump());
        EXPECT_EQ(card["amount"], amountOf(card["id"].get<int>()));
    }
    EXPECT_EQ(s["backImageId"], 8);
    EXPECT_EQ(DamageNotices(game), 0);  // another order is no damage

    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2"), "");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2/SaveButton"), "");
    const json written = json::parse(engine::OpenStoreInDirectory(dir).store->GetString("Save2"));
    for (const json& card : written["characterList"]) {
        EXPECT_EQ(card["amount"], amountOf(card["id"].get<int>())) << card.dump();
    }
}
