// game/state/Belongings.h — the durable items, their listings and the home level (a section of GameState).
//
// One entry per item of the catalogue, in registry order (the save record matches its
// entries to items by position). An entry's listing means something only while the item
// is listed (type selling): the title the market cell shows, the price drawn when it was
// listed and the game time from which the first clock step sells it. The market cell, the
// shop entry and the shelf picture are views of this; the rules that change it live in
// PlayerItemManager (ownership) and UsedItem / SellController (listing and sale).
#pragma once

#include <string>
#include <vector>

#include "game/state/ClockTime.h"
#include "game/state/ItemType.h"

namespace game {

struct Listing {
    std::string title;   // as the cell shows it, markup prefix included
    float price = 0.0f;  // paid into the wallet at the sale
    ClockTime saleTime;  // the first clock step at or after it sells the item
};

struct Belonging {
    int id = -1;
    ItemType type = ItemType::unpossessed;
    Listing listing;  // while type is selling; cleared when the listing ends
};

struct Belongings {
    std::vector<Belonging> items;
    // The home's level: the highest level whose item is owned (0 with none).
    int homeLevel = 0;

    Belonging* Find(int id) {
        for (Belonging& b : items) {
            if (b.id == id) return &b;
        }
        return nullptr;
    }
    const Belonging* Find(int id) const {
        for (const Belonging& b : items) {
            if (b.id == id) return &b;
        }
        return nullptr;
    }
};

}  // namespace game
