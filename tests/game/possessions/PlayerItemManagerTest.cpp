#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/state/Money.h"
#include "game/world/LocationAction.h"
#include "tests/game/possessions/PossessFixture.h"

using game::Item;
using game::ItemSaveData;
using game::ItemType;
using game_test::PossessScene;

namespace {

// What one item's links show, and every event it raised.
struct Look {
    bool picture;
    bool buyable;
    bool actionActive;
    ItemType cell;
    bool gridShown;
};

struct Recorder {
    std::vector<std::string> events;
    void Attach(Item& item) {
        item.OnChangeEvent.Add([this](const game::PossessionChange& c) {
            events.push_back((c.Owned() ? "posses " : "unposses ") + std::to_string(c.id));
        });
    }
};

struct Linked {
    PossessScene s;
    Item* item = nullptr;
    game::ShopItem* entry = nullptr;
    game::UsedItem* cell = nullptr;
    game::LocationAction* action = nullptr;
    engine::Node* picture = nullptr;
    Recorder rec;

    explicit Linked(ItemType start = ItemType::unpossessed) {
        s.AddItem(3, "花洒", start);
        entry = s.AddShopItem(3, "花洒", 89.0f);
        cell = s.AddCell(3, "花洒", 35.0f, 60.0f, 6);
        engine::Node* card = s.scene.CreateNode("Card_HomeShower");
        action = card->AddComponent<game::LocationAction>();
        action->statusManager = s.sm;
        picture = s.scene.CreateNode("Owned_Shower");
        item = s.pim->FindItem(3);
        item->LAction = action;
        item->PhoneImage = picture;
        rec.Attach(*item);
    }

    Look Now() const {
        return {picture->activeSelf(), entry->Button()->interactable, action->IsActive, cell->type,
                cell->gridCell->activeSelf()};
    }
};

}  // namespace

// Every transition of the game, in the order a player meets them: each switches all four
// links and raises its group's event, also when the group does not change.
TEST(PlayerItemManager, EveryTransitionSwitchesEveryLinkAndRaisesItsEvent) {
    Linked l;
    l.s.Begin();  // AutoCheck: the configured state, once
    EXPECT_EQ(l.rec.events, std::vector<std::string>{"unposses 3"});

    struct Step {
        ItemType to;
        bool owned;
    };
    const std::vector<Step> steps = {{ItemType::possessed, true}, {ItemType::selling, true}, {ItemType::possessed, true},
                                     {ItemType::selling, true},  {ItemType::sold, false},   {ItemType::possessed, true},
                                     {ItemType::possessed, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.to));
        l.rec.events.clear();
        l.s.pim->ChangeItemType(step.to, 3);
        EXPECT_EQ(l.s.pim->TypeOf(3), step.to);
        EXPECT_EQ(l.rec.events, std::vector<std::string>{(step.owned ? "posses 3" : "unposses 3")});
        const Look look = l.Now();
        EXPECT_EQ(look.picture, step.owned);
        EXPECT_EQ(look.buyable, !step.owned);
        EXPECT_EQ(look.actionActive, step.owned);
        EXPECT_EQ(look.cell, step.to);
        // The cell is in the grid from the first possession on; a sale keeps it there.
        EXPECT_TRUE(look.gridShown);
    }
    // A hidden action is hidden at once when the item goes.
    l.action->node->SetActive(true);
    l.s.pim->ChangeItemType(ItemType::sold, 3);
    EXPECT_FALSE(l.action->node->activeSelf());
}

// The event goes out before the cell takes its look: a subscriber sees the old look.
TEST(PlayerItemManager, TheEventComesBeforeTheMarketCellChanges) {
    Linked l;
    l.s.Begin();
    ItemType seen = ItemType::sold;
    l.item->OnChangeEvent.Add([&](const game::PossessionChange&) { seen = l.cell->type; });
    l.s.pim->ChangeItemType(ItemType::possessed, 3);
    EXPECT_EQ(seen, ItemType::unpossessed);
    EXPECT_EQ(l.cell->type, ItemType::possessed);
}

TEST(PlayerItemManager, ANewGameGivesEveryItemItsConfiguredLookAndOwnedItemsRaiseTheirEvent) {
    PossessScene s;
    s.AddItem(0, "电风扇", ItemType::possessed);
    s.AddItem(1, "冷风扇");
    game::UsedItem* fan = s.AddCell(0, "电风扇", 55, 89, 8);
    game::UsedItem* cooler = s.AddCell(1, "冷风扇", 190, 320, 14);
    Recorder rec;
    rec.Attach(s.pim->items[0]);
    rec.Attach(s.pim->items[1]);
    s.Begin();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"posses 0", "unposses 1"}));
    EXPECT_TRUE(fan->gridCell->activeSelf());
    EXPECT_FALSE(cooler->gridCell->activeSelf());
}

// Save entries go by position; a listed item keeps its drawn sale and sells at its time.
TEST(PlayerItemManager, SavedEntriesComeBackByPositionAndAListingSellsAtItsSavedTime) {
    std::vector<ItemSaveData> saved;
    {
        PossessScene s;
        s.AddItem(0, "电风扇", ItemType::possessed);
        s.AddItem(5, "绿萝", ItemType::possessed);
        s.AddItem(6, "收音机");
        s.AddCell(0, "电风扇", 55, 89, 8);
        s.AddCell(5, "绿萝", 12, 20, 4);
        s.Begin();
        s.pim->FindItem(5)->usedItem->Selling("<line-indent=120px>绿萝");
        saved = s.pim->GetSaveDataList();
    }
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].type, ItemType::possessed);
    EXPECT_FLOAT_EQ(saved[0].realPrice, 0.0f);
    EXPECT_EQ(saved[1].type, ItemType::selling);
    EXPECT_GE(saved[1].realPrice, 12.0f);
    EXPECT_LE(saved[1].realPrice, 20.0f);
    const int saleAt = saved[1].realSoldTime.TransToMinutes();
    EXPECT_GE(saleAt, game::ClockTime(0, 7, 0).TransToMinutes());
    EXPECT_EQ(saved[1].sellingText, "<line-indent=120px>绿萝");  // the title goes with the listing

    // Loaded into a catalogue with one item more: the first three take their entries, the
    // new one keeps its configured state.
    PossessScene s;
    s.AddItem(0, "电风扇");
    s.AddItem(5, "绿萝");
    s.AddItem(6, "收音机", ItemType::possessed);
    s.AddItem(7, "空调");
    s.AddCell(0, "电风扇", 55, 89, 8);
    game::UsedItem* plant = s.AddCell(5, "绿萝", 12, 20, 4);
    s.pim->SettingItemsFromSave(saved);
    s.Begin();
    EXPECT_EQ(s.pim->TypeOf(0), ItemType::possessed);
    EXPECT_EQ(s.pim->TypeOf(5), ItemType::selling);
    EXPECT_EQ(s.pim->TypeOf(6), ItemType::unpossessed);
    EXPECT_EQ(s.pim->TypeOf(7), ItemType::unpossessed);
    ASSERT_NE(plant->GetListing(), nullptr);
    EXPECT_FLOAT_EQ(plant->GetListing()->price, saved[1].realPrice);
    EXPECT_EQ(plant->SellingText(), "<line-indent=120px>绿萝");  // the cell shows the saved title

    // The sale completes on the first clock step at or after the saved time.
    s.sm->Set_cTime(game::ClockTime::FromMinutes(saleAt - 1));
    const float money = s.sm->PlayerMoney();
    s.sm->SetNowTime(game::ClockTime::FromMinutes(saleAt + 30));
    EXPECT_EQ(s.pim->TypeOf(5), ItemType::sold);
    EXPECT_FLOAT_EQ(s.sm->PlayerMoney(), money + static_cast<float>(game::Money::FromYuan(saved[1].realPrice).ToYuan()));  // paid to the fen
}

// A record of another catalogue cannot move a state onto the wrong item, and a type that
// is no state at all is not taken.
TEST(PlayerItemManager, AnEntryForAnotherItemOrWithAnUnknownStateIsSkipped) {
    PossessScene s;
    s.AddItem(0, "电风扇");
    s.AddItem(1, "冷风扇");
    ItemSaveData wrongId;
    wrongId.id = 4;
    wrongId.type = ItemType::possessed;
    ItemSaveData badType;
    badType.id = 1;
    badType.type = static_cast<ItemType>(9);
    s.pim->SettingItemsFromSave({wrongId, badType});
    s.Begin();
    EXPECT_EQ(s.pim->items[0].id, 0);
    EXPECT_EQ(s.pim->TypeOf(s.pim->items[0].id), ItemType::unpossessed);
    EXPECT_EQ(s.pim->TypeOf(s.pim->items[1].id), ItemType::unpossessed);
}
