// game/possessions/Item.h — one durable item of the registry and the links its ownership
// switches: the picture on the phone, the shop entry, the place action it unlocks and its
// cell on the second-hand market. Every link is optional.
//
// The item's state (owned, listed, sold, and a listing's title, price and sale time) is
// not here: it lives in the game state (Belongings), read and changed through
// PlayerItemManager. `startType` is only the state a new game gives it.
//
// The two events are raised only by the item itself (OnPossessed, OnUnpossessed, called
// from PlayerItemManager::ChangeItemType); others subscribe with Add and Remove. They are
// raised on every state change, also when the state stays in the same group, so a
// subscriber must take repeats calmly.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/state/ItemType.h"

namespace engine {
class Node;
}

namespace game {

class LocationAction;
class ShopItem;
class UsedItem;

// Receives the item's id.
using ItemDelegate = engine::Event<int>;

class Item {
public:
    int id = -1;
    std::string name;
    ItemType startType = ItemType::unpossessed;
    UsedItem* usedItem = nullptr;
    ShopItem* shopItem = nullptr;
    LocationAction* LAction = nullptr;
    engine::Node* PhoneImage = nullptr;

    ItemDelegate OnPossessEvent;
    ItemDelegate OnUnpossessEvent;

    void SettingItem(int newId, ItemType newType) {
        id = newId;
        startType = newType;
    }

    void OnPossessed() { OnPossessEvent.Invoke(id); }
    void OnUnpossessed() { OnUnpossessEvent.Invoke(id); }
};

}  // namespace game
