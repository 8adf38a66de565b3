// game/possessions/Item.h — one durable item of the registry and the links its ownership
// switches: the picture on the phone, the shop entry, the place action it unlocks and its
// cell on the second-hand market. Every link is optional.
//
// The item's state (owned, listed, sold, and a listing's title, price and sale time) is
// not here: it lives in the game state (Belongings), read and changed through
// PlayerItemManager. `startType` is only the state a new game gives it.
//
// The change event is raised only through the item itself (OnChanged, called from the
// registry after the state moved); others subscribe with Add and Remove. It carries the
// whole change (game/state/PossessionChange.h): the item, its new and former state, the
// listing and the cause, so a subscriber never asks the registry back. It is raised on
// every change, also when the state stays the same, so a subscriber must take repeats
// calmly.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/state/ItemType.h"
#include "game/state/PossessionChange.h"

namespace engine {
class Node;
}

namespace game {

class LocationAction;
class ShopItem;
class UsedItem;

// Receives the whole change of the item's state.
using PossessionEvent = engine::Event<const PossessionChange&>;

class Item {
public:
    int id = -1;
    std::string name;
    ItemType startType = ItemType::unpossessed;
    UsedItem* usedItem = nullptr;
    ShopItem* shopItem = nullptr;
    LocationAction* LAction = nullptr;
    engine::Node* PhoneImage = nullptr;

    PossessionEvent OnChangeEvent;

    void SettingItem(int newId, ItemType newType) {
        id = newId;
        startType = newType;
    }

    void OnChanged(const PossessionChange& change) { OnChangeEvent.Invoke(change); }
};

}  // namespace game
