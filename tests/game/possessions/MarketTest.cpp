/*
 * Checks how an owned item is put up for sale and sold through the phone market, from choosing a
 * title to the credited money. Each test builds a fresh scene with one possessed item, opens the
 * sell panel from its market cell and confirms or cancels there. Confirming draws a price and a
 * sale time into the cell's listing, and the sale itself happens later, as the game clock reaches
 * that time. Prices and times are random, so the tests check ranges over many seeds or compare
 * with values read from the listing. Sounds and notices collect in the scene until they are taken,
 * so some tests empty them before the step they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/possessions/TagButton.h"
#include "tests/game/possessions/PossessFixture.h"

using game::ClockTime;
using game::ItemType;
using game::UsedItem;
using game_test::kMarketIcon;
using game_test::Notice;
using game_test::PossessScene;
using Names = std::vector<std::string>;

namespace {

// A name of exactly n characters.
std::string NameOf(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "扇";
    // One character but three bytes in UTF-8, so a limit counted in bytes would be passed far
    // sooner than the test expects.
    return s;
}

// One possessed item, id 0, with a resale range of 50 to 90 and, by default, ten standard selling
// hours. The seed fixes the random draws, so a failing seed can be repeated.
struct Market {
    PossessScene s;
    UsedItem* cell = nullptr;

    explicit Market(std::uint32_t seed = 1, std::string name = "电风扇", int hours = 10,
                    std::vector<std::string> tags = {"三档风速", "会摇头"})
        : s(seed) {
        s.AddItem(0, name, ItemType::possessed);
        cell = s.AddCell(0, name, 50.0f, 90.0f, hours, std::move(tags));
        // Begin applies the configured ownership, so the item and its cell have to be added first.
        s.Begin();
    }
    // Opens the panel on the cell and lets it finish opening.
    void Open() {
        cell->OnButtonClick();
        s.Frames(5);
    }
    // The index is not checked: general tags come first, then the item's own.
    game::TagButton* Tag(int i) const {
        return s.sell->TitleObjList()[static_cast<std::size_t>(i)]->GetComponent<game::TagButton>();
    }
};

}  // namespace

// The title counts its markup prefix: 19 characters of it and 21 of name make 40, still
// the full range; 22 of name sell in the upper half.
TEST(UsedItem, ATitleOfMoreThanFortyCharactersWithItsPrefixSellsInTheUpperHalf) {
    EXPECT_EQ(UsedItem::CharacterCount(UsedItem::kTextPrefix), 19);
    struct Case {
        int nameLength;
        bool upperHalfOnly;
    };
    for (const Case& c : std::vector<Case>{{21, false}, {22, true}}) {
        SCOPED_TRACE(c.nameLength);
        float lowest = 1000.0f;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            Market m(seed, NameOf(c.nameLength));
            m.Open();
            m.s.sell->DoSell();  // no tag chosen: the name is the title
            EXPECT_EQ(m.cell->SellingText(), UsedItem::kTextPrefix + NameOf(c.nameLength));
            EXPECT_LE(m.cell->GetListing()->price, 90.0f);
            // 70 is the middle of 50 to 90, the lowest price a long title may draw.
            EXPECT_GE(m.cell->GetListing()->price, c.upperHalfOnly ? 70.0f : 50.0f);
            lowest = std::min(lowest, m.cell->GetListing()->price);
        }
        // Without this check the short title would also pass if it drew only from the upper half;
        // one price below 70 among the 60 seeds rules that out.
        if (!c.upperHalfOnly) {
            EXPECT_LT(lowest, 70.0f);
        }
    }
}

TEST(UsedItem, AListingSellsBetweenHalfAndAllOfItsStandardHours) {
    int earliest = 1 << 30, latest = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Market m(seed);
        const int now = m.s.Minutes();
        m.Open();
        m.s.sell->DoSell();
        const int after = m.cell->GetListing()->saleTime.TransToMinutes() - now;
        // Ten standard hours are 600 minutes, so half of them is 300.
        EXPECT_GE(after, 300);
        EXPECT_LE(after, 600);
        earliest = std::min(earliest, after);
        latest = std::max(latest, after);
    }
    // The draws must also spread: a constant delay of, say, 450 minutes would meet both bounds
    // above but fail here.
    EXPECT_LT(earliest, 400);
    EXPECT_GT(latest, 500);
}

// Listing, the announcement, the look, a long pass with the sale inside it, the credit.
TEST(UsedItem, ASaleFallingInsideALongPassCompletesDuringThePass) {
    Market m;
    m.Open();
    // Drops the sounds of opening the panel, so the next call returns only what the sale played.
    m.s.Played();
    m.s.sell->DoSell();
    EXPECT_EQ(m.s.Played(), Names{"Ok"});
    EXPECT_EQ(m.s.pim->TypeOf(0), ItemType::selling);
    EXPECT_EQ(m.s.TakeNotices(),
              (std::vector<Notice>{{kMarketIcon, "已上架<color=#FFFFFFFF>电风扇</color>，预估价格：<color=#FF7F00FF>￥50~90</color>！", -1.0f}}));
    const float price = m.cell->GetListing()->price;
    const int saleAt = m.cell->GetListing()->saleTime.TransToMinutes();

    // A twelve-hour sleep from now: the sale is in its middle.
    m.s.sm->AddTime(12 * 60);
    const float money = m.s.sm->PlayerMoney();
    bool soldDuringPass = false;
    int soldAt = 0;
    // Samples the clock and the passing flag at the moment of the sale, since both have moved on
    // once RunPass returns. Possessed and selling both count as owned, so only the change to sold
    // gets past the check.
    m.s.pim->FindItem(0)->OnChangeEvent.Add([&](const game::PossessionChange& c) {
        if (c.Owned()) return;
        soldDuringPass = m.s.sm->IsTimeAtPassing;
        soldAt = m.s.Minutes();
    });
    m.s.RunPass();
    EXPECT_TRUE(soldDuringPass);
    EXPECT_GE(soldAt, saleAt);
    EXPECT_LT(soldAt, saleAt + 8);  // the first clock step at or after it
    EXPECT_EQ(m.s.pim->TypeOf(0), ItemType::sold);
    EXPECT_FLOAT_EQ(m.s.sm->PlayerMoney(), money + price);
    EXPECT_EQ(m.s.Played(), Names{"Earn_Money"});
    const auto notices = m.s.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    // The notice shows the rounded price while the balance gets the exact one: a price of 72.6 is
    // announced from 73.
    EXPECT_EQ(notices[0].text, "您上架的好物<color=#FFFFFFFF>电风扇</color>已售出，收入<color=#FF7F00FF>￥" +
                                   game::BasicItem::PriceNumber(std::round(price)) + "</color>！");

    // Sold once, never again.
    m.s.sm->AddTime(12 * 60);
    m.s.RunPass();
    EXPECT_FLOAT_EQ(m.s.sm->PlayerMoney(), money + price);
}

TEST(SellController, TagsMakeTheTitleInTheOrderChosen) {
    Market m;
    m.Open();
    // Indices 0 to 2 are general tags, 3 and 4 the item's two own, and 5 the one made from its
    // name.
    EXPECT_EQ(m.s.sell->GeneralCount(), 3);
    // The item's own tags follow the general ones, its "出" tag last.
    ASSERT_EQ(m.s.sell->TitleObjList().size(), 6u);
    const auto label = [&](int i) {
        return m.s.sell->TitleObjList()[static_cast<std::size_t>(i)]->children().front()->GetComponent<engine::Label>()->text;
    };
    EXPECT_EQ(label(3), "三档风速");
    EXPECT_EQ(label(5), "出电风扇");

    EXPECT_EQ(m.s.sell->titleText->text, "<line-indent=2em>设置商品标题");
    EXPECT_FLOAT_EQ(m.s.sell->titleText->color.a, 0.5f);
    // Chosen as 0, 5, 3, so a title built in list order would fail.
    m.Tag(0)->OnValueChanged();
    m.Tag(5)->OnValueChanged();
    m.Tag(3)->OnValueChanged();
    EXPECT_EQ(m.s.Played(), (Names{"EnterB", "LabelChose", "LabelChose", "LabelChose"}));
    EXPECT_EQ(m.s.sell->titleText->text, "<line-indent=2em>九成新 出电风扇 三档风速 ");
    EXPECT_FLOAT_EQ(m.s.sell->titleText->color.a, 1.0f);
    // The listing's title has a different indent prefix from the panel's and loses the trailing
    // space.
    EXPECT_EQ(m.s.sell->GetSellingText(), "<line-indent=120px>九成新 出电风扇 三档风速");

    m.Tag(5)->OnValueChanged();  // the middle one
    EXPECT_EQ(m.s.Played(), Names{"LabelNotChose"});
    EXPECT_EQ(m.s.sell->titleText->text, "<line-indent=2em>九成新 三档风速 ");
    m.Tag(0)->OnValueChanged();
    m.Tag(3)->OnValueChanged();
    // Clearing the last tag leaves a bare prefix at full opacity; the half-transparent placeholder
    // returns only after the panel closes.
    EXPECT_EQ(m.s.sell->titleText->text, "<line-indent=2em>");
    EXPECT_FLOAT_EQ(m.s.sell->titleText->color.a, 1.0f);

    // Closing resets every tag and hides the item's own.
    m.Tag(1)->OnValueChanged();
    m.s.sell->DontSell();
    EXPECT_FALSE(m.Tag(1)->On());
    EXPECT_FALSE(m.s.sell->TitleObjList()[3]->activeSelf());
    EXPECT_TRUE(m.s.sell->TitleObjList()[2]->activeSelf());
    m.s.Frames(5);
    EXPECT_EQ(m.s.sell->titleText->text, "<line-indent=2em>设置商品标题");
    EXPECT_FLOAT_EQ(m.s.sell->titleText->color.a, 0.5f);
    EXPECT_FALSE(m.s.sell->IsSelect());
}

TEST(SellController, ChangingATitleKeepsTheSaleAndCancellingTakesTheListingDown) {
    Market m;
    m.Open();
    m.s.sell->DoSell();
    m.s.Frames(5);
    // Kept as the reference for the edit below, which must not draw again.
    const float price = m.cell->GetListing()->price;
    const int saleAt = m.cell->GetListing()->saleTime.TransToMinutes();
    m.s.TakeNotices();

    m.Open();
    m.Tag(1)->OnValueChanged();
    // On an item already listed, confirming replaces only the title. The chosen tag is now the
    // whole title, without the item's name.
    m.s.sell->DoSell();
    m.s.Frames(5);
    EXPECT_EQ(m.cell->SellingText(), "<line-indent=120px>急出");
    EXPECT_FLOAT_EQ(m.cell->GetListing()->price, price);
    EXPECT_EQ(m.cell->GetListing()->saleTime.TransToMinutes(), saleAt);
    EXPECT_EQ(m.s.TakeNotices(),
              (std::vector<Notice>{{kMarketIcon, "已成功修改<color=#FFFFFFFF>电风扇</color>的标题。", 2.0f}}));

    m.Open();
    // On a listed item this button takes the listing down instead of just closing the panel.
    m.s.sell->DontSell();
    m.s.Frames(5);
    EXPECT_EQ(m.s.pim->TypeOf(0), ItemType::possessed);
    EXPECT_EQ(m.s.TakeNotices(), (std::vector<Notice>{{kMarketIcon, "已下架<color=#FFFFFFFF>电风扇</color>。", -1.0f}}));
    // Taken down, it never sells; listed again it draws from the new moment.
    m.s.sm->AddTime(20 * 60);
    m.s.RunPass();
    EXPECT_EQ(m.s.pim->TypeOf(0), ItemType::possessed);
    const int relisted = m.s.Minutes();
    m.Open();
    m.s.sell->DoSell();
    // The old sale time now lies in the past, so reusing it would fail this bound.
    EXPECT_GE(m.cell->GetListing()->saleTime.TransToMinutes(), relisted + 300);

    // A second cancel on an item that is not listed only closes.
    m.s.Frames(5);
    // Ends the listing without the panel; the notices are then emptied so that only the cancel
    // below could add one.
    m.s.pim->ChangeItemType(ItemType::possessed, 0);
    m.s.TakeNotices();
    m.Open();
    m.s.sell->DontSell();
    EXPECT_TRUE(m.s.TakeNotices().empty());
}
