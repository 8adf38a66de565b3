// The shop app in the shipped game: a fan that cools the attic, and a delivery whose
// effects arrive over its minutes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scenarios/PossessScenario.h"

using nlohmann::json;
using namespace possess;

class Shop : public ::testing::TestWithParam<bool> {};

// Two players with the same day: one buys the fan, the other waits as long. At the same
// minute at home the fan's attic is cooler, and the bed gives more.
TEST_P(Shop, AFanMakesTheHomeCoolerAndItsNightsBetter) {
    Player fan(1, GetParam());
    Player plain(1, GetParam());
    const json before = fan.State();
    ASSERT_EQ(before["point"]["name"], "出租屋");
    EXPECT_EQ(before["homeLevel"], 0);

    const json bought = fan.Buy("Fan");
    EXPECT_FLOAT_EQ(world::Money(bought), world::Money(before) - 129.0f);
    EXPECT_EQ(ItemState(bought, 0), 1);
    EXPECT_TRUE(bought["busy"].get<bool>());  // the delivery's forty minutes
    EXPECT_TRUE(fan.Heard("Spend_Money"));
    EXPECT_FLOAT_EQ(world::SpentToday(bought, "商店"), 129.0f);  // the month in review knows what it was for
    EXPECT_EQ(fan.LastPlain(), "已支付：￥ 129，订单电风扇正派送至您的住所。");
    const json delivered = fan.Finish();
    EXPECT_EQ(delivered["homeLevel"], 2);
    EXPECT_TRUE(fan.Visible("Phone/Screen/Header/Shelf/Owned_Fan"));
    EXPECT_FALSE(fan.Visible("Phone/Screen/Header/Shelf/Owned_AirCooler"));

    fan.Run("frames 120");
    const json a = fan.State();
    const json b = plain.WaitUntil(world::Now(a));
    ASSERT_EQ(world::Now(a), world::Now(b));
    EXPECT_LT(a["weatherHotness"].get<float>(), b["weatherHotness"].get<float>() - 1.5f);

    // The shop entry can no longer be tapped; the bed card shows the better night.
    EXPECT_NE(fan.Tap(std::string(kShop) + "Goods/Content/Item_Fan"), "");
    const json mark = fan.Run("tree " + fan.CardPath("HomeSleep") + "/Marks/EnergyMark");
    const json plainMark = plain.Run("tree " + plain.CardPath("HomeSleep") + "/Marks/EnergyMark");
    EXPECT_NE(mark["tree"]["text"], plainMark["tree"]["text"]);
}

// A drink the full body cannot take is refused before anything is paid. After a shift the
// player orders a boxed meal: the money leaves at once, the energy arrives over the forty
// minutes of the delivery, and the player is busy meanwhile.
TEST_P(Shop, ADeliveryPaysAtOnceAndFeedsThePlayerOverItsMinutes) {
    Player p(1, GetParam());
    const json fresh = p.State();
    const json refused = p.Order("IceTea");
    EXPECT_FALSE(refused["busy"].get<bool>());
    EXPECT_FLOAT_EQ(world::Money(refused), world::Money(fresh));
    EXPECT_TRUE(p.Heard("CantTip"));
    EXPECT_NE(p.LastPlain().find("喝不下啦！"), std::string::npos) << p.LastPlain();

    p.GoTo("fastfood");
    p.Arrive();
    p.Start("KitchenShift");
    p.Finish();
    p.Start("KitchenShift");  // refused by its cooldown; wait it out with a second shift later
    p.Tap(p.CardPath("KitchenShift") + "/CancelButton");
    const json tired = p.State();
    ASSERT_LT(world::Energy(tired), 75.0f);

    ASSERT_EQ(p.OpenApp("ShopButton"), "");
    ASSERT_EQ(p.Tap(std::string(kShop) + "FoodTab"), "");
    ASSERT_EQ(p.Tap(std::string(kShop) + "Food/Content/Food_Lunchbox"), "");
    p.Settle();
    EXPECT_EQ(p.Tap(std::string(kShop) + "SelectPanel/ConfirmButton"), "");
    const json ordered = p.State();
    EXPECT_FLOAT_EQ(world::Money(ordered), world::Money(tired) - 18.0f);
    EXPECT_FLOAT_EQ(world::SpentToday(ordered, "外卖"), 18.0f);
    EXPECT_TRUE(ordered["busy"].get<bool>());
    EXPECT_TRUE(p.Heard("Eat"));
    EXPECT_EQ(p.LastPlain(), "您的外卖盒饭已下单！支出：￥ 18。");
    p.Run("frames 16");  // about half of the forty minutes
    const json half = p.State();
    EXPECT_TRUE(half["busy"].get<bool>());
    EXPECT_GT(world::Energy(half), world::Energy(tired) + 8.0f);
    EXPECT_LT(world::Energy(half), world::Energy(tired) + 27.0f);
    const json done = p.Finish();
    // About forty minutes: the tap's own frame already ran the first one or two.
    EXPECT_GE(world::Now(done) - world::Now(ordered), 37);
    EXPECT_LE(world::Now(done) - world::Now(ordered), 41);
    EXPECT_GT(world::Energy(done), std::min(100.0f, world::Energy(tired) + 35.0f) - 3.0f);
    EXPECT_FLOAT_EQ(world::Money(done), world::Money(ordered));
    p.CloseApp();
}

INSTANTIATE_TEST_SUITE_P(Layouts, Shop, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Portrait" : "Landscape";
                         });
