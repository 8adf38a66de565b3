// Every change of a durable item goes out as one event that carries the whole fact: the
// item, its state before and after, the listing it has now and the cause. The listeners
// (the home, the endings, the tests here) read it alone and never ask the registry back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/GameEnd.h"
#include "game/possessions/PossessionEnding.h"
#include "game/state/Money.h"
#include "tests/game/possessions/PossessFixture.h"

using game::ClockTime;
using game::ItemSaveData;
using game::ItemType;
using game::PossessionCause;
using game::PossessionChange;
using game_test::PossessScene;

namespace {

const std::string kTitle = std::string(game::UsedItem::kTextPrefix) + "花洒";
const std::string kRetitled = std::string(game::UsedItem::kTextPrefix) + "九成新花洒";

// Every change of every item, in the order raised.
struct Heard {
    std::vector<PossessionChange> changes;
    void Attach(PossessScene& s) {
        for (game::Item& item : s.pim->items) {
            item.OnChangeEvent.Add([this](const PossessionChange& c) { changes.push_back(c); });
        }
    }
};

// The shower (id 3) in the shop and on the market; the lamp (id 4) is never touched.
struct Shop {
    PossessScene s;
    game::ShopItem* entry = nullptr;
    game::UsedItem* cell = nullptr;
    Heard heard;

    Shop() {
        s.AddItem(3, "花洒");
        s.AddItem(4, "台灯", ItemType::possessed);
        entry = s.AddShopItem(3, "花洒", 89.0f);
        cell = s.AddCell(3, "花洒", 35.0f, 60.0f, 6);
        heard.Attach(s);
        s.Begin();
        s.sm->StoreMoney(game::Money::FromYuan(500.0f));
    }
    int SaleAt() const { return s.pim->ListingOf(3)->saleTime.TransToMinutes(); }
};

}  // namespace

// Buying, listing, a new title, taking the listing down, listing again, the sale on its
// very minute and buying again: each raises exactly one change of the shower, with the
// state it left, the state it is in, the listing it has now and why. The fact is the
// registry's state after the change, so a listener has nothing left to ask.
TEST(PossessionChange, EveryWayAnItemChangesRaisesOneEventWithTheWholeFact) {
    Shop shop;
    struct Step {
        const char* what;
        std::function<void(Shop&)> act;
        ItemType was;
        ItemType type;
        PossessionCause cause;
        std::string title;  // the listing's; empty while not listed
    };
    float price = 0.0f;
    const std::vector<Step> steps = {
        {"buy", [](Shop& s) { s.entry->BuyThis(); s.s.RunPass(); }, ItemType::unpossessed, ItemType::possessed,
         PossessionCause::kBuy, ""},
        {"list", [](Shop& s) { s.cell->Selling(kTitle); }, ItemType::possessed,
         ItemType::selling, PossessionCause::kList, kTitle},
        {"retitle", [&](Shop& s) { price = s.s.pim->ListingOf(3)->price; s.cell->Selling(kRetitled); },
         ItemType::selling, ItemType::selling, PossessionCause::kRetitle, kRetitled},
        {"unlist", [](Shop& s) { s.cell->UnSelling(); }, ItemType::selling, ItemType::possessed,
         PossessionCause::kUnlist, ""},
        {"list again", [](Shop& s) { s.cell->Selling(kTitle); }, ItemType::possessed, ItemType::selling,
         PossessionCause::kList, kTitle},
        {"sale", [](Shop& s) {
             s.s.sm->Set_cTime(ClockTime::FromMinutes(s.SaleAt() - 1));
             s.s.sm->SetNowTime(ClockTime::FromMinutes(s.SaleAt()));
         },
         ItemType::selling, ItemType::sold, PossessionCause::kSale, ""},
        {"buy again", [](Shop& s) { s.entry->BuyThis(); s.s.RunPass(); }, ItemType::sold, ItemType::possessed,
         PossessionCause::kBuy, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        shop.heard.changes.clear();
        step.act(shop);
        ASSERT_EQ(shop.heard.changes.size(), 1u);
        const PossessionChange& c = shop.heard.changes.front();
        EXPECT_EQ(c.id, 3);
        EXPECT_EQ(c.was, step.was);
        EXPECT_EQ(c.type, step.type);
        EXPECT_EQ(c.cause, step.cause);
        EXPECT_EQ(c.listing.title, step.title);
        EXPECT_EQ(shop.s.pim->TypeOf(3), c.type);
        if (c.type == ItemType::selling) {
            const game::Listing* now = shop.s.pim->ListingOf(3);
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(c.listing.title, now->title);
            EXPECT_FLOAT_EQ(c.listing.price, now->price);
            EXPECT_EQ(c.listing.saleTime.TransToMinutes(), now->saleTime.TransToMinutes());
            EXPECT_GE(c.listing.price, 35.0f);
            EXPECT_LE(c.listing.price, 60.0f);
        } else {
            EXPECT_FLOAT_EQ(c.listing.price, 0.0f);
        }
        if (step.cause == PossessionCause::kList) {
            // Half to all of the six hours from the minute it was listed.
            EXPECT_GE(c.listing.saleTime.TransToMinutes(), shop.s.Minutes() + 3 * 60);
            EXPECT_LE(c.listing.saleTime.TransToMinutes(), shop.s.Minutes() + 6 * 60);
        }
        if (step.cause == PossessionCause::kRetitle) {
            EXPECT_FLOAT_EQ(c.listing.price, price);  // a new title keeps the drawn sale
            EXPECT_EQ(shop.cell->SellingText(), kRetitled);
        }
    }
}

// The minute before the sale time passes without a change; the sale time itself sells.
TEST(PossessionChange, AListingSellsOnItsMinuteAndNotTheOneBefore) {
    Shop shop;
    shop.entry->BuyThis();
    shop.s.RunPass();
    shop.cell->Selling(kTitle);
    const int saleAt = shop.SaleAt();
    shop.heard.changes.clear();
    shop.s.sm->Set_cTime(ClockTime::FromMinutes(saleAt - 2));
    shop.s.sm->SetNowTime(ClockTime::FromMinutes(saleAt - 1));
    EXPECT_TRUE(shop.heard.changes.empty());
    shop.s.sm->SetNowTime(ClockTime::FromMinutes(saleAt));
    ASSERT_EQ(shop.heard.changes.size(), 1u);
    EXPECT_EQ(shop.heard.changes.front().cause, PossessionCause::kSale);
}

// When the scene starts every item is handed out once, as it stands: put down to a new game,
// or to the record a game was loaded from, with a saved listing's title, price and sale time.
TEST(PossessionChange, TheStartHandsOutEveryItemOnceAsANewGameOrAsItsRecord) {
    ItemSaveData fan{0, ItemType::possessed, 0.0f, {}, ""};
    ItemSaveData plant{5, ItemType::selling, 16.5f, ClockTime(2, 9, 30), kTitle};
    ItemSaveData radio{6, ItemType::sold, 0.0f, {}, ""};
    struct Case {
        const char* what;
        std::vector<ItemSaveData> record;  // none: a new game
        PossessionCause cause;
        std::vector<ItemType> types;        // of items 0, 5 and 6
    };
    const std::vector<Case> cases = {
        {"new game", {}, PossessionCause::kNewGame, {ItemType::possessed, ItemType::unpossessed, ItemType::unpossessed}},
        {"loaded", {fan, plant, radio}, PossessionCause::kLoaded, {ItemType::possessed, ItemType::selling, ItemType::sold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PossessScene s;
        s.AddItem(0, "电风扇", ItemType::possessed);
        s.AddItem(5, "绿萝");
        s.AddItem(6, "收音机");
        Heard heard;
        heard.Attach(s);
        if (!c.record.empty()) s.pim->SettingItemsFromSave(c.record);
        EXPECT_TRUE(heard.changes.empty());  // nothing goes out before the scene starts
        s.Begin();
        ASSERT_EQ(heard.changes.size(), 3u);
        const std::vector<int> ids = {0, 5, 6};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const PossessionChange& change = heard.changes[i];
            EXPECT_EQ(change.id, ids[i]);
            EXPECT_EQ(change.type, c.types[i]);
            EXPECT_EQ(change.was, c.types[i]);
            EXPECT_EQ(change.cause, c.cause);
        }
        const game::Listing& listing = heard.changes[1].listing;
        if (c.types[1] == ItemType::selling) {
            EXPECT_EQ(listing.title, kTitle);
            EXPECT_FLOAT_EQ(listing.price, 16.5f);
            EXPECT_EQ(listing.saleTime.TransToMinutes(), ClockTime(2, 9, 30).TransToMinutes());
        } else {
            EXPECT_TRUE(listing.title.empty());
        }
    }
}

// The air conditioner's ending comes from its change alone: owned at the start (a new game
// that gives it, a record that holds it, even listed), or bought. Not owning it, or buying
// something else, brings no ending.
TEST(PossessionEnding, TheAirConditionerEndsTheGameWhenAChangeSaysItIsOwned) {
    constexpr int kAc = game::GameEnd::kAirConditionerId;
    struct Case {
        const char* what;
        ItemType start;
        std::vector<ItemSaveData> record;
        int buy;  // the item bought after the start; -1 none
        bool ends;
    };
    const std::vector<Case> cases = {
        {"not owned", ItemType::unpossessed, {}, -1, false},
        {"a new game that gives it", ItemType::possessed, {}, -1, true},
        {"a record that holds it listed", ItemType::unpossessed,
         {{0, ItemType::unpossessed, 0.0f, {}, ""}, {kAc, ItemType::selling, 2000.0f, ClockTime(3, 8, 0), kTitle}}, -1,
         true},
        {"a record that holds it sold", ItemType::unpossessed,
         {{0, ItemType::unpossessed, 0.0f, {}, ""}, {kAc, ItemType::sold, 0.0f, {}, ""}}, -1, false},
        {"bought", ItemType::unpossessed, {}, kAc, true},
        {"another item bought", ItemType::unpossessed, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PossessScene s;
        s.AddItem(0, "电风扇");
        s.AddItem(kAc, "空调", c.start);
        game::ShopItem* fan = s.AddShopItem(0, "电风扇", 89.0f);
        game::ShopItem* ac = s.AddShopItem(kAc, "空调", 299.0f);
        auto* end = s.scene.CreateNode("End")->AddComponent<game::GameEnd>();
        auto* hook = end->node->AddComponent<game::PossessionEnding>();
        hook->item = s.pim->FindItem(kAc);
        hook->gameEnd = end;
        if (!c.record.empty()) s.pim->SettingItemsFromSave(c.record);
        s.Begin();
        if (c.buy >= 0) {
            s.sm->StoreMoney(game::Money::FromYuan(500.0f));
            (c.buy == kAc ? ac : fan)->BuyThis();
        }
        EXPECT_EQ(end->IsEnd, c.ends);
        EXPECT_EQ(end->EndIndex, c.ends ? 0 : -1);
    }
}

// A shop entry or a market cell that cannot reach the registry could not record what it
// did: it neither takes the money nor tells the player of a purchase or a listing.
TEST(PossessionChange, WithoutTheRegistryNothingIsPaidListedOrAnnounced) {
    PossessScene s;
    s.AddItem(3, "花洒");
    s.AddItem(4, "台灯", ItemType::possessed);
    game::ShopItem* entry = s.AddShopItem(3, "花洒", 89.0f);
    game::UsedItem* cell = s.AddCell(4, "台灯", 20.0f, 40.0f, 4);
    s.buy->playerItemManager = nullptr;
    s.sell->playerItemManager = nullptr;
    s.Begin();
    s.sm->StoreMoney(game::Money::FromYuan(500.0f));
    entry->BuyThis();
    cell->Selling(kTitle);
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), 500.0f);
    EXPECT_TRUE(s.TakeNotices().empty());
    EXPECT_EQ(s.pim->TypeOf(3), ItemType::unpossessed);
    EXPECT_EQ(s.pim->TypeOf(4), ItemType::possessed);
}
