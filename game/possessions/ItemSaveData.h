// game/possessions/ItemSaveData.h — the saved form of one durable item.
//
// The save record keeps one entry per registered item, in registry order, and matches
// entries to items by position. realPrice and realSoldTime are filled only for an item
// saved while listed on the second-hand market (the sale already drawn); otherwise they
// stay 0 and zero. sellingText is never filled and never read back.
#pragma once

#include <string>

#include "game/core/ClockTime.h"
#include "game/possessions/ItemType.h"

namespace game {

struct ItemSaveData {
    int id = -1;
    ItemType type = ItemType::unpossessed;
    float realPrice = 0.0f;
    ClockTime realSoldTime;
    std::string sellingText;
};

}  // namespace game
