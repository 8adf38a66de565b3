// game/possessions/PlayerItemManager.h — the registry of durable items and the single
// place where an item's ownership state changes.
//
// ChangeItemType switches everything ownership controls (picture, shop entry, place
// action, market cell) and raises the item's gained or lost event on every call. When the
// scene starts, AutoCheck applies every item's state once, so the home level and the
// air-conditioner ending hear about owned items of a loaded game.
//
// `items` is filled by the scene builder before the scene begins and never resized
// afterwards: other components keep pointers to its entries, and save entries are matched
// to it by position.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/possessions/Item.h"

namespace game {

class PlayerItemManager final : public engine::Component {
public:
    std::vector<Item> items;

    // Every item takes its own state: pictures, entries, actions and cells follow it.
    void Start() override;

    Item* FindItem(int index);
    const Item* FindItem(int index) const;
    void ChangeItemType(ItemType type, Item* item);
    void ChangeItemType(ItemType type, int index);
    void AutoCheck();

    std::vector<ItemSaveData> GetSaveDataList() const;
    // A loaded game's entries, by position, before the scene starts: entry i goes to
    // items[i]; items beyond the saved entries keep their configured state, extra entries
    // are ignored. An entry whose id is not the id of the item at its position (a record
    // of an older catalogue) is skipped, so a state never lands on the wrong item.
    void SettingItemsFromSave(const std::vector<ItemSaveData>& saved);
};

}  // namespace game
