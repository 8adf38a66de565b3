// The second-hand market in the shipped game: an owned item listed with tags sells by
// itself for a price in its range, paid into the wallet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/state/Money.h"
#include "tests/scenarios/PossessScenario.h"

using nlohmann::json;
using namespace possess;

class Market : public ::testing::TestWithParam<bool> {};

TEST_P(Market, AListedItemSellsForAPriceInItsRange) {
    Player p(3, GetParam());
    EXPECT_FALSE(p.Active(std::string(kMarket) + "Cells/Content/Cell_Plant"));
    p.Buy("Plant");
    p.Finish();
    ASSERT_EQ(ItemState(p.State(), 5), 1);

    // All six general tags and the plant's three: a long title, the upper half of ¥12–20.
    const json listed = p.List("Plant", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    const json* plant = FindItem(listed, 5);
    ASSERT_NE(plant, nullptr);
    ASSERT_EQ((*plant)["type"], 2);
    const float price = (*plant)["price"].get<float>();
    const int saleAt = world::Minutes((*plant)["saleTime"]);
    EXPECT_GE(price, 16.0f);
    EXPECT_LE(price, 20.0f);
    EXPECT_GE(saleAt - world::Now(listed), 2 * 60);
    EXPECT_LE(saleAt - world::Now(listed), 4 * 60 + 1);
    EXPECT_EQ(p.LastPlain(), "已上架绿萝，预估价格：￥12~20！");
    EXPECT_TRUE(p.Active(std::string(kMarket) + "Cells/Content/Cell_Plant"));
    const json shown = p.Run("tree " + std::string(kMarket) + "Cells/Content/Cell_Plant/Icon/SellText");
    EXPECT_EQ(shown["tree"]["text"], "<line-indent=120px>九成新 急出 自提 可小刀 包邮 无瑕疵 好养活 带盆 水培");

    const float before = world::Money(p.State());
    json s = p.WaitUntil(saleAt + 2);
    EXPECT_EQ(ItemState(s, 5), 3);
    EXPECT_NEAR(world::Money(s), before + price, 0.01f);
    EXPECT_NEAR(world::EarnedToday(s, "二手"), price, 0.01f);
    EXPECT_TRUE(p.Heard("Earn_Money"));
    EXPECT_EQ(p.CountPlain("您上架的好物绿萝已售出，收入" + game::Money::FromYuan(price).YuanText() + "！"), 1);
    // Sold, it can be bought again; its cell keeps the sold mark meanwhile.
    EXPECT_TRUE(p.Active(std::string(kMarket) + "Cells/Content/Cell_Plant/Icon/Sold"));
    EXPECT_FALSE(p.Active("Phone/Screen/Header/Shelf/Owned_Plant"));
}

// The "nothing to resell" line shows only while the list is empty: not under an owned, a
// listed or a sold item.
TEST_P(Market, TheEmptyLineShowsOnlyWhileNoCellDoes) {
    Player p(3, GetParam());
    const std::string empty = std::string(kMarket) + "Empty";
    const std::string cell = std::string(kMarket) + "Cells/Content/Cell_Plant";
    EXPECT_TRUE(p.Active(empty));
    p.Buy("Plant");
    p.Finish();
    EXPECT_FALSE(p.Active(empty));
    const json listed = p.List("Plant", {0});
    EXPECT_TRUE(p.Active(cell));
    EXPECT_FALSE(p.Active(empty));
    const json* plant = FindItem(listed, 5);
    ASSERT_NE(plant, nullptr);
    p.WaitUntil(world::Minutes((*plant)["saleTime"]) + 2);
    ASSERT_EQ(ItemState(p.State(), 5), 3);
    EXPECT_TRUE(p.Active(cell + "/Icon/Sold"));
    EXPECT_FALSE(p.Active(empty));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Market, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Portrait" : "Landscape";
                         });
