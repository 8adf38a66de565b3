// The week's rent across a reload: a night's sleep that ends while the landlord's chat
// plays writes the automatic save then, and loading that save must give the same game:
// the money gone and the rent marked paid together, the clock running, and the rent
// never taken a second time.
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

constexpr const char* kPaid = "已支付￥500，收款人：平淡是福（房东）。";

// Day 7 at seven in the morning, at home, with the rent still to pay, after a night short
// enough that the player may go back to bed.
game::SaveData RentMorning(float money) {
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    r.statues = {money, 24.0f, 60.0f, 90.0f};
    r._cTime = game::ClockTime(7, 7, 0);
    r.NextForceSleepTime = game::ClockTime(7, 14, 0);  // a short night: bed is allowed from 07:00
    r.weatherList.assign(35, game::WeatherType::sunny);
    r.nowPointIndex = HomeIndex();
    r.isPaidDebt = false;
    return r;
}

bool Holds(const json& s, const std::string& hold) {
    for (const auto& h : s["clockHolds"]) {
        if (h == hold) return true;
    }
    return false;
}

}  // namespace

TEST(RentReload, ASleepEndingInTheRentChatSavesTheRentPaidAndTheReloadNeverTakesItAgain) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.warning.empty()) << opened.detail;
        ASSERT_TRUE(opened.store->SetString("AutoSave", RentMorning(1100.0f).ToJson()));
    }

    int paidNotices = 0;
    {
        World game(2, false, {dir, true});
        json s = game.State();
        ASSERT_TRUE(s["intro"].is_null());
        ASSERT_EQ(Now(s), At(7, 7, 0));
        ASSERT_FALSE(s["isPaidDebt"].get<bool>());
        game.WaitUntil(At(7, 7, 6));
        game.Start("HomeSleep");
        s = game.Finish();
        // The sleep crossed noon and ended while the landlord still talks.
        ASSERT_GT(Now(s), At(7, 12, 0)) << game.LastPlain();
        ASSERT_TRUE(Holds(s, "rentChat")) << s["clockHolds"];
        EXPECT_FALSE(s["naturalPass"].get<bool>());
        EXPECT_TRUE(s["settings"]["naturalPass"].get<bool>());
        EXPECT_NEAR(Money(s), 600.0f, 0.01f);
        EXPECT_TRUE(s["isPaidDebt"].get<bool>());  // taken and marked in one step

        // The record the waking wrote: the rent paid, the money gone, the switch the
        // player's, whatever held the clock at that moment.
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        const auto record = game::SaveDataReader::Read(opened.store->GetString("AutoSave"));
        ASSERT_EQ(record.status, game::SaveReadStatus::Ok);
        EXPECT_EQ(record.data._cTime.TransToMinutes(), Now(s));
        EXPECT_NEAR(record.data.statues.Money, 600.0f, 0.01f);
        EXPECT_TRUE(record.data.isPaidDebt);
        EXPECT_TRUE(record.data.IsTimeNaturalPass);

        // The chat plays on as the telling of the payment; the player quits after it.
        for (int i = 0; i < 600 && Holds(game.State(), "rentChat"); ++i) game.Run("frames 6");
        s = game.State();
        EXPECT_TRUE(s["clockHolds"].empty());
        EXPECT_TRUE(s["naturalPass"].get<bool>());
        EXPECT_NEAR(Money(s), 600.0f, 0.01f);
        paidNotices += game.CountPlain(kPaid);
        EXPECT_EQ(paidNotices, 1);
    }

    World again(2, false, {dir, true});
    json s = again.State();
    ASSERT_TRUE(s["intro"].is_null());
    EXPECT_TRUE(s["isPaidDebt"].get<bool>());
    EXPECT_NEAR(Money(s), 600.0f, 0.01f);
    // No hold comes back with a record: the clock runs by itself at once.
    EXPECT_TRUE(s["clockHolds"].empty());
    EXPECT_TRUE(s["naturalPass"].get<bool>());
    // Any move of the clock past noon would have asked again had the flag been lost.
    const int loaded = Now(s);
    s = again.WaitUntil(loaded + 30);
    EXPECT_GE(Now(s), loaded + 30);
    EXPECT_NEAR(Money(s), 600.0f, 0.01f);
    EXPECT_TRUE(s["isPaidDebt"].get<bool>());
    paidNotices += again.CountPlain(kPaid);
    EXPECT_EQ(paidNotices, 1);
}

// The same sleep with too little money: the cannot-pay chat holds the clock when the
// waking saves, and the record keeps the player's switch on, the money and the unpaid rent.
TEST(RentReload, ASleepEndingInTheCannotPayChatSavesTheClockRunning) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.warning.empty()) << opened.detail;
        ASSERT_TRUE(opened.store->SetString("AutoSave", RentMorning(300.0f).ToJson()));
    }
    {
        World game(2, false, {dir, true});
        game.WaitUntil(At(7, 7, 6));
        game.Start("HomeSleep");
        const json s = game.Finish();
        ASSERT_GT(Now(s), At(7, 12, 0)) << game.LastPlain();
        ASSERT_TRUE(Holds(s, "rentChat")) << s["clockHolds"];
        EXPECT_FALSE(s["isPaidDebt"].get<bool>());

        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        const auto record = game::SaveDataReader::Read(opened.store->GetString("AutoSave"));
        ASSERT_EQ(record.status, game::SaveReadStatus::Ok);
        EXPECT_EQ(record.data._cTime.TransToMinutes(), Now(s));
        EXPECT_TRUE(record.data.IsTimeNaturalPass);
        EXPECT_FALSE(record.data.isPaidDebt);
        EXPECT_NEAR(record.data.statues.Money, 300.0f, 0.01f);
    }

    World again(2, false, {dir, true});
    const json s = again.State();
    EXPECT_TRUE(s["clockHolds"].empty());
    EXPECT_TRUE(s["naturalPass"].get<bool>());
    EXPECT_TRUE(s["settings"]["naturalPass"].get<bool>());
    EXPECT_FALSE(s["isPaidDebt"].get<bool>());
    EXPECT_NEAR(Money(s), 300.0f, 0.01f);
}

// The rent is asked when the clock crosses noon. A game loaded in the afternoon of a day
// whose noon has passed unpaid is asked at the next noon, as the game it was saved from
// would have been, not on its first clock step; loaded before noon, it is asked at noon.
TEST(RentReload, ALoadedGameIsAskedAtTheNextNoonItCrosses) {
    struct Case {
        const char* what;
        game::ClockTime loadedAt;
        int runUntil;  // game minutes
        bool paid;
    };
    const Case cases[] = {
        {"loaded at 15:00, half an hour on", game::ClockTime(7, 15, 0), At(7, 15, 30), false},
        {"loaded at 11:50, on to noon", game::ClockTime(8, 11, 50), At(8, 12, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const storetest::TempDirectory folder;
        const std::string dir = folder.Path().string();
        game::SaveData r = RentMorning(1000.0f);
        r._cTime = c.loadedAt;
        r.NextForceSleepTime = c.loadedAt + game::ClockTime(0, 20, 0);
        {
            const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
            ASSERT_TRUE(opened.store->SetString("AutoSave", r.ToJson()));
        }
        World game(2, false, {dir, true});
        const json s = game.WaitUntil(c.runUntil);
        EXPECT_EQ(s["isPaidDebt"].get<bool>(), c.paid);
        EXPECT_NEAR(Money(s), c.paid ? 500.0f : 1000.0f, 0.01f);
        for (int i = 0; i < 600 && Holds(game.State(), "rentChat"); ++i) game.Run("frames 6");
        EXPECT_EQ(game.CountPlain(kPaid), c.paid ? 1 : 0);
    }
}

// An older build counted money in floats, and its records carry the drift: ¥500 earned in
// shifts could be stored as 499.98999. Its header read ¥500.0, and so does the loaded game's,
// which then pays the ¥500 rent it shows it can.
TEST(RentReload, AnOlderRecordsDriftLoadsAsTheBalanceItsHeaderShowed) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    game::SaveData r = RentMorning(499.98999f);
    r._cTime = game::ClockTime(7, 11, 50);
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.store->SetString("AutoSave", r.ToJson()));
    }
    World game(2, false, {dir, true});
    json s = game.State();
    EXPECT_DOUBLE_EQ(s["statues"]["Money"].get<double>(), 500.0);
    s = game.WaitUntil(At(7, 12, 1));
    EXPECT_TRUE(s["isPaidDebt"].get<bool>());
    EXPECT_DOUBLE_EQ(s["statues"]["Money"].get<double>(), 0.0);
}
