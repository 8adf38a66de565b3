// game/possessions/PlayerItemManager.h — the registry of durable items and the single
// place where an item's ownership state changes.
//
// The states themselves are the game state's possessions (Belongings): one entry per
// registry item, in registry order, made from the items' start types the first time they
// are needed (before a loaded game's entries go in). ChangeItemType writes the state and
// switches everything ownership controls (picture, shop entry, place action, market cell),
// raising the item's gained or lost event on every call. When the scene starts, AutoCheck
// applies every item's state once, so the home level and the air-conditioner ending hear
// about owned items of a loaded game.
//
// `items` is filled by the scene builder before the scene begins and never resized
// afterwards: other components keep pointers to its entries, and save entries are matched
// to it by position.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/possessions/Item.h"
#include "game/possessions/ItemSaveData.h"
#include "game/state/Belongings.h"

namespace game {

struct GameState;

class PlayerItemManager final : public engine::Component {
public:
    std::vector<Item> items;
    // Scene data, set by the scene builder (or a test fixture). Without it the registry
    // keeps the states itself.
    GameState* state = nullptr;

    // Every item takes its own state: pictures, entries, actions and cells follow it.
    void Start() override;

    Item* FindItem(int index);
    const Item* FindItem(int index) const;
    void ChangeItemType(ItemType type, Item* item);
    void ChangeItemType(ItemType type, int index);
    void AutoCheck();

    // The possessions, with one entry for every registry item.
    Belongings& Possessions();
    // The state of item `id`; null for an id the registry does not hold.
    Belonging* StateOf(int id);
    const Belonging* StateOf(int id) const;
    // The item's state (its start type until the states are made); unpossessed for an
    // unknown id.
    ItemType TypeOf(int id) const;
    // The listing of a listed item; null for any other.
    const Listing* ListingOf(int id) const;

    std::vector<ItemSaveData> GetSaveDataList() const;
    // A loaded game's entries, by position, before the scene starts: entry i goes to
    // items[i], a listed one with its title, drawn price and sale time; items beyond the
    // saved entries keep their configured state, extra entries are ignored. An entry whose
    // id is not the id of the item at its position (a record of an older catalogue) is
    // skipped, so a state never lands on the wrong item. Nothing is armed here: the market
    // watches the clock the same way in a loaded game as in a new one.
    void SettingItemsFromSave(const std::vector<ItemSaveData>& saved);

private:
    const Belongings& Held() const;

    Belongings own_;
};

}  // namespace game
