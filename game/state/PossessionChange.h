// game/state/PossessionChange.h — the one fact a change of a durable item's state is.
//
// Raised by the item registry after the item's state (Belongings) moved: the item, its
// state before and after, the listing it has now and what caused the change. A listener
// takes all it needs from here and never asks the registry back, so the shelf picture,
// the shop entry, the market cell, the home's level and the endings all follow the same
// fact in the same step. A change is raised also when the state stays the same (a listed
// item's new title, the start of a scene), so a listener must take repeats calmly.
#pragma once

#include "game/state/Belongings.h"
#include "game/state/ItemType.h"

namespace game {

enum class PossessionCause {
    kOther,    // a change the code made without naming why
    kNewGame,  // the scene starts: the configured state of a new game
    kLoaded,   // the scene starts: the state of the loaded record
    kBuy,      // bought in the shop
    kList,     // put up on the second-hand market
    kRetitle,  // a listing's title changed; still listed
    kUnlist,   // a listing taken down; owned again
    kSale,     // a listing sold
};

struct PossessionChange {
    int id = -1;
    ItemType type = ItemType::unpossessed;  // the state now
    ItemType was = ItemType::unpossessed;   // the state before the change
    Listing listing;                        // the listing while type is selling, else empty
    PossessionCause cause = PossessionCause::kOther;

    bool Owned() const { return IsOwned(type); }
};

}  // namespace game
