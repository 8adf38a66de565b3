// A damaged autosave in the store, kind by kind: the game always starts, keeps what it
// can, tells the player in one notice, and the damaged text is still in the store, byte
// for byte, under a key of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/DefaultStore.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/StoredRecord.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

std::string Record(const std::function<void(nlohmann::ordered_json&)>& change) {
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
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

enum class Outcome { Kept, NewGame };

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

TEST(DamagedSave, AStoreThatCannotBeOpenedFallsBackToMemoryWithOneNotice) {
    const storetest::TempDirectory folder;
    // A file where the store's folder should be.
    const std::string blocker = folder.File("blocker");
    std::ofstream(blocker) << "not a folder";
    World game(1, false, {blocker + "/heatwave", false});
    game.Run("frames 2");
    EXPECT_EQ(game.CountPlain(std::string(engine::kStoreUnavailableWarning)), 1);
    // Saving still works for this session.
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap("Phone/Screen/Pages/SavePage/Slots/Slot_Save1"), "");
    ASSERT_EQ(game.Tap("Phone/Screen/Pages/SavePage/Slots/Slot_Save1/SaveButton"), "");
    EXPECT_EQ(game.State()["saves"].size(), 1u);
}
