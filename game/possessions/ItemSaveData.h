// game/possessions/ItemSaveData.h — the saved form of one durable item.
//
// The save record keeps one entry per registered item, in registry order, and matches
// entries to items by position. realPrice, realSoldTime and sellingText are filled only
// for an item saved while listed on the second-hand market: the drawn price, the sale
// time and the title the cell shows. Otherwise they stay 0, zero and empty. A record
// written before titles were kept has no sellingText: the listing comes back untitled.
#pragma once

#include <string>

#include "game/state/ClockTime.h"
#include "game/state/ItemType.h"

namespace game {

struct ItemSaveData {
    int id = -1;
    ItemType type = ItemType::unpossessed;
    float realPrice = 0.0f;
    ClockTime realSoldTime;
    std::string sellingText;
};

}  // namespace game
