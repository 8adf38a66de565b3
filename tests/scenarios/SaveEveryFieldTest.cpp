// Every field of the save record, changed in play in the real game scene, saved to a slot,
// loaded back into a fresh scene and read there: one row per field. A field taken from
// anywhere but the live game (the record the game was loaded from, a default) shows as a
// row whose loaded value is not the played one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/store/DefaultStore.h"
#include "game/world/DateEnd.h"
#include "game/core/FaintManager.h"
#include "game/world/MonthHistory.h"
#include "game/world/PlayerBioClock.h"
#include "game/core/StatusManager.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveDataReader.h"
#include "game/persistence/SaveManager.h"
#include "game/feedback/AudioManager.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/UsedItem.h"
#include "game/possessions/RentCollector.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/StoneManager.h"
#include "game/sidegame/CardBox.h"
#include "game/sidegame/Tower.h"
#include "game/views/GameSetting.h"
#include "game/world/StaffLounge.h"
#include "game/world/PointNavigation.h"
#include "game/world/WeatherSystem.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/FoundInScene.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;
using foundinscene::Found;
using foundinscene::SceneOf;

namespace {

// Gives a time as the array [days, hours, minutes], so two clocks compare part by part and a
// failed row prints something readable: day 2 at 14:36 reads as [2,14,36].
json Clock(const game::ClockTime& t) { return {t.Days(), t.Hours(), t.Minutes()}; }

// The first two items of the catalogue that have a market cell: one to own, one to list.
std::vector<game::Item*> CellItems(engine::Scene& scene) {
    // The pointers lead into the scene's own item list, so they hold only while that scene lives;
    // each change asks for them again instead of keeping them over a load. The catalogue's order
    // decides the pair, and round 2 counts on getting the same two items as round 1. With fewer
    // than two cells the result is shorter, which the caller must check.
    std::vector<game::Item*> found;
    for (game::Item& item : Found<game::PlayerItemManager>(scene).items) {
        if (item.usedItem && found.size() < 2) found.push_back(&item);
    }
    return found;
}

// Both functions take the scene as an argument and hold no reference to one, because a load puts
// another scene in place of the one played. That lets a single table serve both rounds, before and
// after each load.
struct Row {
    // Only a label for the failure trace; nothing looks the field up in the record by this name.
    const char* field;
    bool once;  // a flag play sets for good: changed in the first round only
    // May be null, where the test itself makes the change.
    std::function<void(engine::Scene&, int k)> change;  // as play would change it, round k
    std::function<json(engine::Scene&)> read;    // the value as the game holds it
};

// Different texts for the two rounds, so a listing left over from the first slot cannot pass for
// the second round's. The tag and the non-ASCII characters must also come through the store
// unchanged.
const char* const kTitle = "<line-indent=120px>九成新 急出 自提";
const char* const kOtherTitle = "<line-indent=120px>包邮";

// The changes run in table order on one scene and the values are read only after the last of them,
// so rows may affect each other: the history row spends money that the statues.Money row then
// reads. A new row needs a value that differs from the one before it in both rounds, or the check
// that the change took will fail.
std::vector<Row> Rows() {
    using game::ClockTime;
    using S = engine::Scene;
    // Values are built from k so that round 2 never repeats round 1: TimeMulti becomes 20 then 25,
    // energy 61.25 then 52.5. The money and history rows together move the purse by 121.5 - 7.5 =
    // 114 yuan in round 1 and 243 - 15 = 228 in round 2.
    return {
        {"TimeMulti", false, [](S& s, int k) { Found<game::StatusManager>(s).TimeMulti = 15.0f + 5.0f * k; },
         [](S& s) { return json(Found<game::StatusManager>(s).TimeMulti); }},
        {"IsTimeNaturalPass", false, [](S& s, int k) { Found<game::StatusManager>(s).ToggleSetTimePass(k == 2); },
         [](S& s) { return json(Found<game::StatusManager>(s).IsTimeSwitchOn()); }},
        {"IsCheckStatueBeforeAction", false, [](S& s, int) { Found<game::GameSetting>(s).OnStatusCheckButtonClicked(); },
         [](S& s) { return json(Found<game::StatusManager>(s).IsCheckStatueBeforeAction()); }},
        {"BasicHotness", false, [](S& s, int k) { Found<game::StatusManager>(s).BasicHotness = 18.0f + 3.5f * k; },
         [](S& s) { return json(Found<game::StatusManager>(s).BasicHotness); }},
        {"statues.Money", false, [](S& s, int k) { Found<game::StatusManager>(s).ChangeMoney(game::Money::FromYuan(121.5f * k), game::MoneyCause::kOther); },
         [](S& s) { return json(Found<game::StatusManager>(s).PlayerMoney()); }},
        {"statues.Hotness", false, [](S& s, int k) { Found<game::StatusManager>(s).SetPlayerHotness(30.0f + 3.5f * k); },
         [](S& s) { return json(Found<game::StatusManager>(s).PlayerHotness()); }},
        {"statues.Energy", false, [](S& s, int k) { Found<game::StatusManager>(s).SetPlayerEnergy(70.0f - 8.75f * k); },
         [](S& s) { return json(Found<game::StatusManager>(s).PlayerEnergy()); }},
        {"statues.Water", false, [](S& s, int k) { Found<game::StatusManager>(s).SetPlayerWater(60.0f - 12.25f * k); },
         [](S& s) { return json(Found<game::StatusManager>(s).PlayerWater()); }},
        {"_cTime", false, [](S& s, int k) { Found<game::StatusManager>(s).Set_cTime(ClockTime(2 * k, 14, 37 - k)); },
         [](S& s) { return Clock(Found<game::StatusManager>(s).NowTime()); }},
        {"itemsSaveList", false,
         [](S& s, int k) {
             game::PlayerItemManager& pim = Found<game::PlayerItemManager>(s);
             const std::vector<game::Item*> two = CellItems(s);
             // A fatal assertion leaves only this lambda; the test goes on with the next row.
             ASSERT_EQ(two.size(), 2u);
             // Round 1 makes both items owned before listing the second, so the slot holds one
             // item merely owned and one on sale.
             if (k == 1) {
                 pim.ChangeItemType(game::ItemType::possessed, two[0]);
                 pim.ChangeItemType(game::ItemType::possessed, two[1]);
                 two[1]->usedItem->Selling(kTitle);
             } else {
                 // Round 2 plays on from the loaded game: it relies on the ownership and the
                 // listing that came back from the first slot, then swaps the roles by listing the
                 // first item and withdrawing the second.
                 two[0]->usedItem->Selling(kOtherTitle);
                 two[1]->usedItem->UnSelling();
             }
         },
         [](S& s) {
             json items = json::array();
             const game::PlayerItemManager& pim = Found<game::PlayerItemManager>(s);
             // Every item of the catalogue gets an entry, owned or not, so an item that changes
             // type by mistake shows as well as the two that were played.
             for (const game::Item& item : pim.items) {
                 json e = {{"id", item.id}, {"type", static_cast<int>(pim.TypeOf(item.id))}};
                 // An item without a listing has no "listing" key at all, so a lost listing cannot
                 // be taken for one with empty values.
                 if (const game::Listing* l = pim.ListingOf(item.id)) {
                     e["listing"] = {l->title, l->price, Clock(l->saleTime)};
                 }
                 // What a listed cell shows: its name and its title.
                 if (item.usedItem && pim.TypeOf(item.id) == game::ItemType::selling) {
                     // Read from the cell itself and not from the listing, so a load that restores
                     // the listing but leaves the cell's text stale fails here.
                     e["cell"] = {item.usedItem->itemName, item.usedItem->SellingText()};
                 }
                 items.push_back(std::move(e));
             }
             return items;
         }},
        {"NextForceSleepTime", false, [](S& s, int k) { Found<game::PlayerBioClock>(s).NextForceSleepTime() = ClockTime(2 * k + 1, 2, 15 + k); },
         [](S& s) { return Clock(Found<game::PlayerBioClock>(s).NextForceSleepTime()); }},
        {"weatherList", false,
         [](S& s, int k) {
             std::vector<game::WeatherType>& list = Found<game::WeatherSystem>(s).Month().weatherList;
             ASSERT_EQ(list.size(), 35u);
             // The first three days stay as they are. From day index 3 on, round 1 gives 2, 1, 0,
             // 3 and so on (3 * 7 + 1 = 22, 22 % 4 = 2), and round 2 gives 3, 2, 1, 0. Each
             // changed day thus differs between the rounds, and neighbours differ too, so a list
             // shifted by one day would show.
             for (std::size_t d = 3; d < list.size(); ++d) list[d] = static_cast<game::WeatherType>((d * 7 + static_cast<std::size_t>(k)) % 4);
         },
         [](S& s) {
             json days = json::array();
             for (const game::WeatherType w : Found<game::WeatherSystem>(s).Month().weatherList) days.push_back(static_cast<int>(w));
             return days;
         }},
        {"nowPointIndex", true, nullptr,  // the walk to the store in the first round
         [](S& s) { return json(Found<game::PointNavigation>(s).NowPointIndex()); }},
        {"dateSum", false, [](S& s, int k) { Found<game::DateEnd>(s).DateSum() = 3 + k; },
         [](S& s) { return json(Found<game::DateEnd>(s).DateSum()); }},
        {"moneySum", false, [](S& s, int k) { Found<game::StaffLounge>(s).MoneySum() = 12.5f * k; },
         [](S& s) { return json(Found<game::StaffLounge>(s).MoneySum()); }},
        {"layer", false, [](S& s, int k) { ASSERT_TRUE(Found<game::Tower>(s).Restore(3 + k)); },
         [](S& s) { return json(Found<game::Tower>(s).Layer()); }},
        {"characterList", false,
         [](S& s, int k) {
             game::CardBox& box = Found<game::CardBox>(s);
             ASSERT_GE(box.characterList.size(), 2u);
             // Owned cards, so that the back picked below is one the player has.
             game::Character& first = box.characterList[static_cast<std::size_t>(k - 1)];
             game::Character& second = box.characterList[static_cast<std::size_t>(k)];
             // Unequal amounts, so two swapped entries would show. The pair moves along by one
             // each round: the entry that gained three in round 1 gains two more in round 2, on
             // top of the amount that was loaded.
             for (int i = 0; i < 2; ++i) box.IncreaseCharacterAmount(first);
             for (int i = 0; i < 3; ++i) box.IncreaseCharacterAmount(second);
         },
         [](S& s) {
             json cards = json::array();
             // Pushed onto an array, the two values go in as one [id, amount] pair.
             for (const game::Character& c : Found<game::CardBox>(s).characterList) cards.push_back({c.id, c.amount});
             return cards;
         }},
        {"backImageId", false, [](S& s, int k) { Found<game::CardBox>(s).Progress().backImageId = k; },
         [](S& s) { return json(Found<game::CardBox>(s).BackImageId()); }},
        {"strengthValue", false, [](S& s, int k) { ASSERT_TRUE(Found<game::DailyQuestManager>(s).Restore(105.0f - 10.0f * k)); },
         [](S& s) { return json(Found<game::DailyQuestManager>(s).Strength()); }},
        {"_stoneNumber", false, [](S& s, int k) { ASSERT_TRUE(Found<game::StoneManager>(s).ChangeStone(-123 * k)); },
         [](S& s) { return json(Found<game::StoneManager>(s).StoneNumber()); }},
        {"IsSignToday", true, [](S& s, int) { Found<game::StoneManager>(s).OnSignInClock(); },
         [](S& s) { return json(Found<game::StoneManager>(s).Progress().IsSignToday); }},
        {"IsMonthCard", true, [](S& s, int) { Found<game::StoneManager>(s).MonthCardClick(); },
         [](S& s) { return json(Found<game::StoneManager>(s).Progress().IsMonthCard); }},
        {"IsFirstCharge", true, [](S& s, int) { Found<game::StoneManager>(s).FirstChargeClick(); },
         [](S& s) { return json(Found<game::StoneManager>(s).Progress().IsFirstCharge); }},
        {"faintNumber", false, [](S& s, int k) { Found<game::FaintManager>(s).FaintNumber() = k; },
         [](S& s) { return json(Found<game::FaintManager>(s).FaintNumber()); }},
        {"isPaidDebt", true, [](S& s, int) { Found<game::RentCollector>(s).RestoreIsPaidDebt(true); },
         [](S& s) { return json(Found<game::RentCollector>(s).IsPaidDebt()); }},
        {"BGMvolume", false, [](S& s, int k) { Found<game::GameSetting>(s).OnBGMSliderChanged(0.1f * static_cast<float>(k)); },
         [](S& s) {
             const engine::AudioSource* music = game::AudioManager::instance->audioSource;
             // Pairs the setting with the volume the music source really has, so a setting
             // restored but not applied fails. A missing source reads as -1, which cannot be
             // mistaken for a slider at zero.
             return json::array({Found<game::GameSetting>(s).BGMvolume(), music ? static_cast<float>(music->volume) : -1.0f});
         }},
        {"sfxVolume", false, [](S& s, int k) { Found<game::GameSetting>(s).OnSFXSliderChanged(1.0f - 0.1f * static_cast<float>(k)); },
         [](S& s) { return json::array({Found<game::GameSetting>(s).SFXVolume(), game::AudioManager::instance->sfxVolume}); }},
        {"history", false, [](S& s, int k) { Found<game::StatusManager>(s).ChangeMoney(game::Money::FromYuan(-7.5f * k), game::MoneyCause::kShop); },
         [](S& s) { return game::MonthHistory::ToJson(Found<game::MonthHistory>(s).Days()); }},
    };
}

// Opens the directory's store anew instead of asking the running game, so the record seen is the
// one that was written out. A bad status is reported without stopping, as a function that returns
// a value cannot use the fatal assertions.
game::SaveData Stored(const std::string& dir, const std::string& key) {
    const game::SaveReadResult read = game::SaveDataReader::Read(engine::OpenStoreInDirectory(dir).store->GetString(key));
    EXPECT_EQ(read.status, game::SaveReadStatus::Ok);
    return read.data;
}

}  // namespace

// Twice: from a new game, then again from the game that first slot loaded, so a field
// written from the record the game came from (instead of the live game) shows too.
TEST(SaveEveryField, EachFieldChangedInPlayComesBackFromItsSlot) {
    // Declared before the game so that it is destroyed after it: the game's store lives in this
    // folder.
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    World game(7, false, {dir, false});
    const std::vector<Row> rows = Rows();

    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("round " + std::to_string(k));
        std::vector<json> before;
        // In round 2 these are the values the first slot loaded, so each change is measured
        // against the loaded game.
        for (const Row& row : rows) before.push_back(row.read(SceneOf(game)));
        // The walk comes after the first reading, so the place counts as changed, and before the
        // rows, because a trip takes game time and would disturb the clock and statuses they set.
        if (k == 1) {
            // The one change that takes a walk: to the store.
            game.GoTo("store");
            game.Arrive();
        }
        for (const Row& row : rows) {
            SCOPED_TRACE(row.field);
            if (row.change) row.change(SceneOf(game), k);
        }
        // Read in one pass after all the changes, with no frame run between here and the save, so
        // the expected values are those the game holds when it is saved.
        std::vector<json> played;
        for (const Row& row : rows) played.push_back(row.read(SceneOf(game)));
        game::StatusManager& clock = Found<game::StatusManager>(SceneOf(game));
        // Kept as a plain number because the scene that clock refers to is replaced by the load,
        // while both values are still needed afterwards.
        const int passMultiple = clock.TimePassingMulti;
        clock.TimePassingMulti = passMultiple + 2;

        const std::string slot = "Save" + std::to_string(k);
        Found<game::SaveManager>(SceneOf(game)).SaveData(slot);
        // Stops here if the write failed; otherwise every row below would report a mismatch that
        // has nothing to do with its field.
        ASSERT_TRUE(Found<game::SaveManager>(SceneOf(game)).LastSaveWritten());
        Found<game::SaveManager>(SceneOf(game)).LoadData(slot);
        game.Run("frames 1");
        // Fetched again only after the load and a frame; references taken earlier, such as clock,
        // must not be used from here on.
        engine::Scene& loaded = SceneOf(game);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].field);
            // A flag set for good is already true when round 2 begins, so before and played are
            // equal there. Only the check that it took is skipped; its loaded value is still
            // compared.
            if (k == 1 || !rows[i].once) {
                EXPECT_NE(played[i], before[i]) << "the change did not take in play";
            }
            EXPECT_EQ(rows[i].read(loaded), played[i]);
        }

        // The members that are the record's own: its key, the saved mark, the pass speed
        // (written, but the scene keeps its own) and the introduction (never again).
        const game::SaveData record = Stored(dir, slot);
        EXPECT_EQ(record.playerPrefsKey, slot);
        EXPECT_TRUE(record.IsSaved);
        EXPECT_EQ(record.TimePassingMulti, passMultiple + 2);
        EXPECT_EQ(Found<game::StatusManager>(loaded).TimePassingMulti, passMultiple);
        EXPECT_FALSE(record.IsFirstIntro);

        // Saved again straight from the loaded game, the record is the same record.
        Found<game::SaveManager>(loaded).SaveData("Save3");
        game::SaveData again = Stored(dir, "Save3");
        // The two members that rightly differ are evened out first: the key names its own slot,
        // and the pass speed is the scene's own again, two below the one in the first record.
        again.playerPrefsKey = record.playerPrefsKey;
        again.TimePassingMulti = record.TimePassingMulti;
        // Parsed before comparing, so the values count and not the layout of the text. The whole
        // record is compared, which also covers members that have no row in the table.
        EXPECT_EQ(json::parse(again.ToJson()), json::parse(record.ToJson()));
    }
}
