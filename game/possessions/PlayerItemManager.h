// game/possessions/PlayerItemManager.h — the registry of durable items and the single
// place where an item's ownership state changes.
//
// The states themselves are the game state's possessions (Belongings): one entry per
// registry item, in registry order, made from the items' start types the first time they
// are needed (before a loaded game's entries go in). ChangeItemType, List and Retitle write
// the state and then hand the whole change (game/state/PossessionChange.h) to everything
// ownership controls (picture, shop entry, place action, market cell) and to the item's
// change event, on every call. When the scene starts, AutoCheck hands every item's state
// out once, put down to a new game or to the loaded record, so the home level and the
// air-conditioner ending hear about owned items of a loaded game.
//
// The registry requires the game state (`state`, set by the scene builder or a test
// fixture): it keeps no states of its own.
//
// `items` is filled by the scene builder before the scene begins and never resized
// afterwards: other components keep pointers to its entries, and save entries are matched
// to it by position.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/possessions/Item.h"
#include "game/possessions/ItemSaveData.h"
#include "game/state/Belongings.h"
#include "game/state/PossessionChange.h"

namespace game {

struct GameState;

class PlayerItemManager final : public engine::Component {
public:
    std::vector<Item> items;
    // Scene data, set by the scene builder (or a test fixture); required.
    GameState* state = nullptr;

    // Every item takes its own state: pictures, entries, actions and cells follow it.
    void Start() override;

    Item* FindItem(int index);
    const Item* FindItem(int index) const;
    // Puts the item in state `type` (a listing stays only while selling) and hands the
    // change out, put down to `cause`.
    void ChangeItemType(ItemType type, Item* item, PossessionCause cause = PossessionCause::kOther);
    void ChangeItemType(ItemType type, int index, PossessionCause cause = PossessionCause::kOther);
    // Lists item `id` with the listing drawn for it (the title, price and sale time come
    // out with the change). Nothing for an unknown id.
    void List(int id, Listing listing);
    // Gives a listed item a new title; nothing for an item that is not listed.
    void Retitle(int id, const std::string& title);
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
    // Switches the item's links and raises its event with the change.
    void HandOut(Item& item, const PossessionChange& change);

    bool restored_ = false;  // a loaded game's entries went in: the start is put down to them
};

}  // namespace game
