/*
 * Checks buying from the texts on an entry to the effects of the purchase. An entry's button opens
 * the shared confirmation panel, and Buy on that panel runs the entry's own checks, takes the
 * money, posts a notice, plays a sound and starts a pass of the delivery minutes. Most purchase
 * tests follow one order: add entries, Begin, click, a few frames for the panel to open, drop the
 * sounds so far, then Buy. Balances start at 200 unless a test stores another sum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/possessions/BasicItem.h"
#include "tests/game/possessions/PossessFixture.h"

using game::BasicItem;
using game::FourStatuses;
using game::ItemType;
using game_test::kFoodIcon;
using game_test::kShopIcon;
using game_test::Notice;
using game_test::PossessScene;
using Names = std::vector<std::string>;

// Neither edge case rounds up: 12.05 gives 12, not 12.1, and 0.25 gives 0.2, not 0.3. A fraction
// that would show as zero is dropped together with its point.
TEST(ShopText, PricesKeepOneDecimalOnlyWhenTheFractionShows) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{12.5f, "12.5"}, {12.05f, "12"}, {12.0f, "12"}, {2999.0f, "2999"},
                                           {0.0f, "0"}, {-3.5f, "-3.5"}, {0.25f, "0.2"}}) {
        EXPECT_EQ(BasicItem::PriceNumber(c.value), c.text) << c.value;
    }
    PossessScene s;
    s.AddItem(0, "电风扇");
    game::ShopItem* fan = s.AddShopItem(0, "电风扇", 129.5f);
    // An entry writes its price with a space after the sign, the static helper for a bare amount
    // without one. Notices mix both forms, so the expected texts differ by that space.
    EXPECT_EQ(fan->GetPriceStr(), "￥ 129.5");
    EXPECT_EQ(BasicItem::GetPriceStr(40.0f), "￥40");
}

TEST(ShopText, EffectMarksCountScaleUnitsRoundedUpAndFoldFourIntoOne) {
    struct Case {
        float value;
        float scale;
        const char* marks;
    };
    // The size is divided by the scale and rounded up, then each four marks become one sign: 45 /
    // 10 = 4.5 gives 5, a four and a single. Close to zero the two directions differ: -0.005
    // counts as nothing, while 0.005 already earns a mark.
    const std::vector<Case> cases = {
        {25.0f, 10.0f, "+++"}, {40.0f, 10.0f, "卌"},   {45.0f, 10.0f, "卌+"}, {-50.0f, 10.0f, "亖-"},
        {-3.0f, 2.0f, "--"},   {0.0f, 10.0f, "/"},    {-0.005f, 10.0f, "/"}, {0.005f, 10.0f, "+"},
        {-40.0f, 10.0f, "亖"}, {1.0f, 2.0f, "+"},     {8.0f, 2.0f, "卌"},
    };
    for (const Case& c : cases) EXPECT_EQ(BasicItem::Marks(c.value, c.scale), c.marks) << c.value;
    // A wild number stops at a dozen marks.
    EXPECT_EQ(BasicItem::Marks(1.0e9f, 10.0f), "卌卌卌卌卌卌卌卌卌卌卌卌");

    PossessScene s;
    game::FoodItem* tea = s.AddFood("冰红茶", {-6.0f, -2.0f, -0.005f, 30.0f}, 25, "喝");
    s.Begin();
    EXPECT_EQ(tea->hotUI->text, "-");
    EXPECT_EQ(tea->energyUI->text, "/");
    // The colour follows the sign of the value and not the marks: -0.005 shows as no effect but
    // still in the minus colour.
    EXPECT_EQ(tea->energyUI->color, tea->minuscolor);
    EXPECT_EQ(tea->waterUI->text, "+++");
    EXPECT_EQ(tea->waterUI->color, tea->pluscolor);
    EXPECT_EQ(tea->priceUI->text, "￥ 6");
}

TEST(ShopText, DeliveryTimesBreakIntoHoursFromAnHourOn) {
    struct Case {
        int minutes;
        const char* text;
    };
    PossessScene s;
    game::FoodItem* food = s.AddFood("盒饭", {}, 0);
    // No item 0 is registered and the scene never begins; the time texts are worked out from
    // timeMinutes at each call.
    game::ShopItem* fan = s.AddShopItem(0, "电风扇", 1.0f);
    for (const Case& c : std::vector<Case>{{45, "45分"}, {59, "59分"}, {60, "1时<br>0分"}, {90, "1时<br>30分"},
                                           {120, "2时<br>0分"}}) {
        food->timeMinutes = c.minutes;
        EXPECT_EQ(food->GetTimeStr(), c.text);
    }
    fan->timeMinutes = 90;
    // Only food breaks its time into hours; a durable entry keeps plain minutes, even past sixty.
    EXPECT_EQ(fan->GetTimeStr(), "90分");
}

// The panel: busy first (it stays open), then the entry's own refusals, after which it
// closes as after a purchase.
TEST(BuyConfirmation, ABusyPlayerIsRefusedAndThePanelStaysOpen) {
    PossessScene s;
    s.AddItem(0, "电风扇");
    game::ShopItem* fan = s.AddShopItem(0, "电风扇", 129.0f, 40);
    s.Begin();
    // The click only asks. Nothing is charged until Buy, and the panel takes presses once it has
    // opened.
    fan->OnButtonClick();
    s.Frames(5);
    EXPECT_TRUE(s.buy->isSelect);
    EXPECT_TRUE(s.buy->panel.group->interactable);
    EXPECT_EQ(s.buy->item->text, "要购买电风扇吗？");
    EXPECT_EQ(s.buy->time->text, "40分");
    EXPECT_EQ(s.Played(), Names{"EnterB"});

    // Starts a pass without ticking, so the player is already busy when Buy is pressed on the next
    // line.
    s.sm->AddTime(30);
    s.buy->Buy();
    EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{{kShopIcon, "当前忙，请等待其他活动完成...", 2.0f}}));
    EXPECT_EQ(s.Played(), Names{"CantTip"});
    EXPECT_TRUE(s.buy->isSelect);
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 200.0f);
    s.RunPass();

    s.buy->Buy();
    // 200 - 129 = 71. The refused press before it cost nothing.
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 71.0f);
    EXPECT_FALSE(s.buy->panel.group->interactable);  // closing: no second press
    // The panel is still closing here; a second press must neither charge nor refuse aloud.
    s.buy->Buy();
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 71.0f);
    s.Frames(5);
    EXPECT_FALSE(s.buy->isSelect);
    EXPECT_FLOAT_EQ(s.buy->panel.group->alpha, 0.0f);
    EXPECT_FALSE(s.buy->panel.group->blocksRaycasts);
}

TEST(ShopItem, BuyingPaysAtOnceRegistersTheItemAndLetsTheDeliveryTimePass) {
    struct Case {
        float money;
        float price;
        bool bought;
    };
    // Exactly enough money buys, a tenth of a yuan too little does not. A free item passes, and a
    // price of -5 raises the balance from 10 to 15.
    const std::vector<Case> cases = {{129.0f, 129.0f, true}, {128.9f, 129.0f, false}, {10.0f, 0.0f, true},
                                     {10.0f, -5.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        PossessScene s;
        s.AddItem(0, "电风扇");
        game::ShopItem* fan = s.AddShopItem(0, "电风扇", c.price, 40);
        s.Begin();
        // Sets the balance rather than adding to the starting 200, and comes after Begin.
        s.sm->StoreMoney(game::Money::FromYuan(c.money));
        const int start = s.Minutes();
        fan->OnButtonClick();
        s.Frames(5);
        s.Played();
        s.buy->Buy();
        if (c.bought) {
            EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), c.money - c.price);
            EXPECT_EQ(s.pim->TypeOf(0), ItemType::possessed);
            EXPECT_FALSE(fan->Button()->interactable);
            // Only the last sound and the last notice are checked, because a low balance warning
            // may come before them, as when 129 falls to 0.
            EXPECT_EQ(s.Played().back(), "Spend_Money");
            const auto notices = s.TakeNotices();
            ASSERT_FALSE(notices.empty());
            EXPECT_EQ(notices.back().icon, kShopIcon);
            EXPECT_EQ(notices.back().text, "已支付：<color=#FF7F00FF>" + fan->GetPriceStr() +
                                           "</color>，订单<color=#336699FF>电风扇</color>正派送至您的住所。");
            // The item was registered and paid for before this point; the pass only lets the
            // delivery time go by.
            s.RunPass();
            EXPECT_GE(s.Minutes() - start, 40);
        } else {
            EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), c.money);
            EXPECT_EQ(s.pim->TypeOf(0), ItemType::unpossessed);
            EXPECT_FALSE(s.sm->IsTimeAtPassing);
            EXPECT_EQ(s.Played(), Names{"CantTip"});
            // The balance is written out in the expected text, which works because 128.9 is the
            // only refused case. Another refused case would need its own text.
            EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{
                                           {kShopIcon,
                                            "现有余额<color=#FF7F00FF>￥128.9</color>，无法购买<color=#336699FF>电风扇"
                                            "</color>！",
                                            2.0f}}));
        }
    }
}

// Falling under ¥100 warns before the purchase notice.
TEST(ShopItem, APurchaseThatDropsTheMoneyBelowAHundredWarnsFirst) {
    PossessScene s;
    s.AddItem(0, "电风扇");
    game::ShopItem* fan = s.AddShopItem(0, "电风扇", 129.0f);
    s.Begin();
    fan->OnButtonClick();
    s.Frames(5);
    s.Played();
    s.buy->Buy();
    const auto notices = s.TakeNotices();
    // 200 - 129 = 71 falls below the hundred. The size is asserted first, since the next line
    // indexes the list.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "余额已不足￥100，请注意收支平衡！");
    EXPECT_EQ(s.Played(), (Names{"CantTip", "Spend_Money"}));
}

TEST(FoodItem, TheBodyCheckRefusesBeforeAnythingIsCharged) {
    PossessScene s;
    game::FoodItem* tea = s.AddFood("冰红茶", {-6.0f, -2.0f, 0.0f, 45.0f}, 25, "喝");
    s.Begin();
    // Both refusals apply at once, so the single notice further down shows which check comes
    // first.
    s.sm->Body().water = 60.0f;  // 60 + 45 is more than the body takes
    s.sm->StoreMoney(game::Money::FromYuan(3.0f));         // and the money would not cover it either
    tea->OnButtonClick();
    s.Frames(5);
    s.Played();
    s.buy->Buy();
    const auto notices = s.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].icon, kFoodIcon);
    EXPECT_EQ(notices[0].time, 2.0f);
    // Finding the text at position 0 means the notice starts with it; the second check looks for
    // the reason anywhere after.
    EXPECT_EQ(notices[0].text.rfind("检测到您", 0), 0u) << notices[0].text;
    EXPECT_NE(notices[0].text.find("饮水过多。喝不下啦！"), std::string::npos) << notices[0].text;
    EXPECT_EQ(s.Played(), Names{"CantTip"});
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 3.0f);
    EXPECT_FALSE(s.sm->IsTimeAtPassing);

    // Fit to drink but too poor: the shop's money refusal, nothing charged.
    s.sm->Body().water = 40.0f;
    // The refusal closes the panel, and these frames let it finish before the entry is clicked
    // again.
    s.Frames(5);
    tea->OnButtonClick();
    s.Frames(5);
    s.Played();
    s.buy->Buy();
    EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{
                                   {kShopIcon,
                                    "现有余额<color=#FF7F00FF>￥3</color>，无法购买<color=#336699FF>冰红茶</color>！",
                                    2.0f}}));
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 3.0f);
}

// The money leaves at once; the effects arrive in proportion over the delivery minutes.
TEST(FoodItem, AnOrderPaysAtOnceAndSpreadsItsEffectsOverTheDelivery) {
    PossessScene s;
    game::FoodItem* box = s.AddFood("盒饭", {-18.0f, 0.0f, 40.0f, 0.0f}, 60);
    s.Begin();
    // Set after Begin and well below the top, so that the full 40 fits: 40 + 40 = 80.
    s.sm->Body().energy = 40.0f;
    box->OnButtonClick();
    s.Frames(5);
    s.Played();
    s.buy->Buy();
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 182.0f);
    EXPECT_EQ(s.Played(), Names{"Eat"});
    EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{{kFoodIcon,
                                                     "您的外卖<color=#336699FF>盒饭</color>已下单！支出：<color=#"
                                                     "FF7F00FF>￥ 18</color>。",
                                                     -1.0f}}));
    const int start = s.Minutes();
    // 4 frames × 0.1 s × 75 minutes per second = 30 minutes, half the delivery, so half of the 40
    // energy has arrived: 40 + 20 = 60.
    s.Frames(4);  // 30 of the 60 minutes
    EXPECT_NEAR(s.sm->PlayerEnergy(), 60.0f, 1.0f);
    EXPECT_EQ(s.Minutes() - start, 30);
    s.RunPass();
    EXPECT_NEAR(s.sm->PlayerEnergy(), 80.0f, 0.01f);
    // The cost is one of the four statuses, but it must not be spread with the others: 200 - 18 =
    // 182 still stands after the pass.
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 182.0f);
}
