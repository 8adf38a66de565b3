// The side game's progress through a save and a load of the real scene: what a record
// holds comes back in the game, and what the player then does reaches the next record.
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

constexpr const char* kSlots = "Phone/Screen/Pages/SavePage/Slots/";
constexpr const char* kPage = "Phone/Screen/Pages/SideGamePage/";

// An evening at home with every side-game member away from a new game's value.
game::SaveData SideRecord() {
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    r.statues = {180.5f, 30.0f, 70.0f, 65.0f};
    r._cTime = game::ClockTime(0, 19, 30);
    r.NextForceSleepTime = game::ClockTime(1, 2, 0);
    r.weatherList.assign(35, game::WeatherType::cloudy);
    r.nowPointIndex = HomeIndex();
    r.characterList = {{0, 2, "", "", nullptr, game::CardType::normal},
                       {1, 0, "", "", nullptr, game::CardType::normal},
                       {2, 1, "", "", nullptr, game::CardType::normal}};
    r.backImageId = 2;
    r._stoneNumber = 777;
    r.IsSignToday = false;
    r.IsMonthCard = true;
    r.IsFirstCharge = false;
    r.layer = 7;
    r.strengthValue = 55.5f;
    return r;
}

}  // namespace

TEST(SideGameSave, TheProgressComesBackAndThePlayersChangesReachTheNextRecord) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.store->SetString("AutoSave", SideRecord().ToJson()));
    }

    World game(4, false, {dir, true});
    json s = game.State();
    EXPECT_EQ(s["stones"], 777);
    EXPECT_EQ(s["signedToday"], false);
    EXPECT_EQ(s["monthCard"], true);
    EXPECT_EQ(s["firstCharge"], false);
    EXPECT_NEAR(s["stamina"].get<float>(), 55.5f, 0.5f);
    EXPECT_EQ(s["layer"], 7);
    ASSERT_GE(s["collection"].size(), 3u);
    EXPECT_EQ(s["collection"][0]["amount"], 2);
    EXPECT_EQ(s["collection"][1]["amount"], 0);
    EXPECT_EQ(s["collection"][2]["amount"], 1);
    EXPECT_EQ(s["backImageId"], 2);

    // The month card's sign-in: 250 stones and the day signed.
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SideGameButton"), "");
    game.Run("frames 30");
    ASSERT_EQ(game.Tap(std::string(kPage) + "StoneTile"), "");
    game.Run("frames 30");
    ASSERT_EQ(game.Tap(std::string(kPage) + "StonePanel/SignInButton"), "");
    s = game.State();
    EXPECT_EQ(s["stones"], 1027);
    EXPECT_EQ(s["signedToday"], true);
    ASSERT_EQ(game.Tap(std::string(kPage) + "StonePanel/BackButton"), "");
    game.Run("frames 30");
    ASSERT_EQ(game.Tap("Phone/Screen/QuitButton"), "");
    game.Run("frames 30");

    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
    game.Run("seconds 1");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2"), "");
    ASSERT_EQ(game.Tap(std::string(kSlots) + "Slot_Save2/SaveButton"), "");
    const json saved = game.State();  // the stamina has come back a little with the time
    const auto read = game::SaveDataReader::Read(engine::OpenStoreInDirectory(dir).store->GetString("Save2"));
    ASSERT_EQ(read.status, game::SaveReadStatus::Ok);
    const game::SaveData& r = read.data;
    EXPECT_EQ(r._stoneNumber, 1027);
    EXPECT_TRUE(r.IsSignToday);
    EXPECT_TRUE(r.IsMonthCard);
    EXPECT_FALSE(r.IsFirstCharge);
    EXPECT_GT(r.strengthValue, 55.5f);
    EXPECT_NEAR(r.strengthValue, saved["stamina"].get<float>(), 0.2f);  // a frame may pass a minute
    EXPECT_EQ(r.layer, 7);
    ASSERT_EQ(r.characterList.size(), s["collection"].size());
    EXPECT_EQ(r.characterList[0].amount, 2);
    EXPECT_EQ(r.characterList[1].amount, 0);
    EXPECT_EQ(r.characterList[2].amount, 1);
    EXPECT_FALSE(r.characterList[0].icon.empty());  // the shipped card, not the record's
    EXPECT_EQ(r.backImageId, 2);
}
