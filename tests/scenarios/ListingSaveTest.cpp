// A market listing through a save: its title, price and sale time come back, its cell
// shows it as before, it sells at its minute and not one before, and a sale on the rent's
// minute is settled in the same order whether the game was reloaded or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/DefaultStore.h"
#include "game/core/StatusManager.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveManager.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/UsedItem.h"
#include "game/possessions/RentCollector.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/FoundInScene.h"
#include "tests/scenarios/WorldScenario.h"

using game::ClockTime;
using game::ItemType;
using nlohmann::json;
using foundinscene::Found;
using foundinscene::SceneOf;

namespace {

constexpr int kFan = 0;  // an item with a market cell
const char* const kTitle = "<line-indent=120px>九成新 急出";
const char* const kCell = "Phone/Screen/Pages/MarketPage/Cells/Content/Cell_Fan/Icon/";

// A game on the morning of the rent's day: the fan owned, ¥450, the clock held so that
// only the test moves it.
game::SaveData RentMorning() {
    game::SaveData r;
    r.IsSaved = true;
    r.IsTimeNaturalPass = false;
    r.BasicHotness = 18.0f;
    r.statues = {450.0f, 20.0f, 90.0f, 90.0f};
    r._cTime = ClockTime(7, 11, 50);
    r.NextForceSleepTime = ClockTime(8, 2, 0);
    r.weatherList.assign(35, game::WeatherType::sunny);
    r.itemsSaveList = {{kFan, ItemType::possessed, 0.0f, {}, ""}};
    return r;
}

void Store(const std::string& dir, const std::string& key, const std::string& text) {
    ASSERT_TRUE(engine::OpenStoreInDirectory(dir).store->SetString(key, text));
}

// Saved to a slot and loaded back, as the save page does.
void Reload(world::World& game) {
    auto& save = Found<game::SaveManager>(SceneOf(game));
    save.SaveData("Save1");
    ASSERT_TRUE(save.LastSaveWritten());
    save.LoadData("Save1");
    game.Run("frames 1");
}

// The fan listed in play, its drawn sale then set to the given price and minute.
void ListFan(world::World& game, float price, const ClockTime& saleTime) {
    auto& items = Found<game::PlayerItemManager>(SceneOf(game));
    items.FindItem(kFan)->usedItem->Selling(kTitle);
    game::Belonging* fan = items.StateOf(kFan);
    ASSERT_NE(fan, nullptr);
    ASSERT_EQ(fan->type, ItemType::selling);
    fan->listing.price = price;
    fan->listing.saleTime = saleTime;
}

void StepTo(world::World& game, const ClockTime& t) { Found<game::StatusManager>(SceneOf(game)).SetNowTime(t); }

}  // namespace

// The rent asks at the first step after 12:00; the fan sells on that very step for ¥80.
// The rent is settled first, in a game played on and in one reloaded before the step: ¥450
// cannot pay it, the sale then brings ¥530.
TEST(ListingSave, ASaleOnTheRentsMinuteIsSettledInTheSameOrderAfterAReload) {
    struct Result {
        float money;
        bool paid;
        int fan;
    };
    std::vector<Result> results;
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "reloaded" : "played on");
        const storetest::TempDirectory folder;
        const std::string dir = folder.Path().string();
        Store(dir, "AutoSave", RentMorning().ToJson());
        world::World game(2, false, {dir, false});
        ListFan(game, 80.0f, ClockTime(7, 12, 1));
        if (reload) Reload(game);
        StepTo(game, ClockTime(7, 12, 0));
        EXPECT_EQ(Found<game::PlayerItemManager>(SceneOf(game)).TypeOf(kFan), ItemType::selling);
        StepTo(game, ClockTime(7, 12, 1));
        engine::Scene& scene = SceneOf(game);
        results.push_back({Found<game::StatusManager>(scene).PlayerMoney(), Found<game::RentCollector>(scene).IsPaidDebt(),
                           static_cast<int>(Found<game::PlayerItemManager>(scene).TypeOf(kFan))});
    }
    ASSERT_EQ(results.size(), 2u);
    for (const Result& r : results) {
        EXPECT_FLOAT_EQ(r.money, 530.0f);
        EXPECT_FALSE(r.paid);
        EXPECT_EQ(r.fan, static_cast<int>(ItemType::sold));
    }
}

// Listed, saved, loaded: the cell shows the fan's listing as it did, and the sale comes at
// its minute, not the one before.
TEST(ListingSave, AListingComesBackWithItsTitleAndSellsAtItsMinuteNotBefore) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    Store(dir, "AutoSave", RentMorning().ToJson());
    world::World game(2, false, {dir, false});
    const ClockTime saleAt(7, 11, 55);
    ListFan(game, 64.5f, saleAt);
    const json shownBefore = game.Run(std::string("tree ") + kCell + "SellText")["tree"];
    EXPECT_EQ(shownBefore["text"], kTitle);
    Reload(game);

    const json s = game.State();
    const json* fan = nullptr;
    for (const json& item : s["items"]) {
        if (item["id"] == kFan) fan = &item;
    }
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ((*fan)["type"], 2);
    EXPECT_EQ((*fan)["title"], kTitle);
    EXPECT_FLOAT_EQ((*fan)["price"].get<float>(), 64.5f);
    EXPECT_EQ(world::Minutes((*fan)["saleTime"]), saleAt.TransToMinutes());
    const json shown = game.Run(std::string("tree ") + kCell + "SellText")["tree"];
    EXPECT_EQ(shown["text"], kTitle);
    EXPECT_EQ(shown["visible"], shownBefore["visible"]);
    EXPECT_TRUE(game.Active(std::string(kCell) + "OnSelling"));
    EXPECT_EQ(game.Run(std::string("tree ") + kCell + "Name")["tree"]["text"], "电风扇");

    StepTo(game, ClockTime(7, 11, 54));
    EXPECT_EQ(Found<game::PlayerItemManager>(SceneOf(game)).TypeOf(kFan), ItemType::selling);
    EXPECT_FLOAT_EQ(Found<game::StatusManager>(SceneOf(game)).PlayerMoney(), 450.0f);
    StepTo(game, saleAt);
    EXPECT_EQ(Found<game::PlayerItemManager>(SceneOf(game)).TypeOf(kFan), ItemType::sold);
    EXPECT_FLOAT_EQ(Found<game::StatusManager>(SceneOf(game)).PlayerMoney(), 450.0f + 64.5f);
    EXPECT_TRUE(game.Active(std::string(kCell) + "Sold"));
}

// A record written before titles were kept: the listing loads untitled, and sells as it
// would have.
TEST(ListingSave, AnOlderRecordWithoutATitleLoadsItsListingUntitled) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    game::SaveData r = RentMorning();
    r.itemsSaveList = {{kFan, ItemType::selling, 40.0f, ClockTime(7, 13, 0), ""}};
    json old = json::parse(r.ToJson());
    old["itemsSaveList"][0].erase("sellingText");
    Store(dir, "AutoSave", old.dump());
    world::World game(2, false, {dir, false});
    const json s = game.State();
    EXPECT_TRUE(s["notice"].is_null() || s["notice"] == "") << s["notice"];
    const game::Listing* listing = Found<game::PlayerItemManager>(SceneOf(game)).ListingOf(kFan);
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->title, "");
    EXPECT_FLOAT_EQ(listing->price, 40.0f);
    EXPECT_EQ(listing->saleTime.TransToMinutes(), ClockTime(7, 13, 0).TransToMinutes());
    StepTo(game, ClockTime(7, 13, 0));
    EXPECT_EQ(Found<game::PlayerItemManager>(SceneOf(game)).TypeOf(kFan), ItemType::sold);
}

// A game loaded with its only item listed shows that item's cell, and not the line for an
// empty market under it.
TEST(ListingSave, ALoadedListingShowsItsCellAndNoEmptyLine) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    game::SaveData r = RentMorning();
    r.itemsSaveList = {{kFan, ItemType::selling, 64.5f, ClockTime(7, 13, 0), kTitle}};
    Store(dir, "AutoSave", r.ToJson());
    world::World game(2, false, {dir, false});
    EXPECT_EQ(Found<game::PlayerItemManager>(SceneOf(game)).TypeOf(kFan), ItemType::selling);
    const json cell = game.Run("tree Phone/Screen/Pages/MarketPage/Cells/Content/Cell_Fan")["tree"];
    EXPECT_TRUE(cell["active"].get<bool>());
    const json empty = game.Run("tree Phone/Screen/Pages/MarketPage/Empty")["tree"];
    EXPECT_FALSE(empty["active"].get<bool>());
}
