/*
 * Keeps the game state's possessions in step with the registry's item list and passes state
 * changes on to whatever follows an item. A change goes through ChangeItemType, List or Retitle,
 * which write the entry first and then call HandOut with the old type, the new type and the
 * listing. A loaded game's entries must go in through SettingItemsFromSave before Start, because
 * Start runs AutoCheck, which hands out the states as they stand and picks the cause from
 * restored_.
 */
#include "game/possessions/PlayerItemManager.h"

#include "engine/core/Node.h"
#include "game/possessions/ShopItem.h"
#include "game/possessions/UsedItem.h"
#include "game/state/GameState.h"
#include "game/state/Required.h"
#include "game/world/LocationAction.h"

namespace game {

void PlayerItemManager::Start() { AutoCheck(); }

Item* PlayerItemManager::FindItem(int index) {
    for (Item& item : items) {
        if (item.id == index) return &item;
    }
    return nullptr;
}

const Item* PlayerItemManager::FindItem(int index) const {
    for (const Item& item : items) {
        if (item.id == index) return &item;
    }
    return nullptr;
}

const Belongings& PlayerItemManager::Held() const { return Required(state).possessions; }

// Rebuilds the entries when their count or the order of their ids differs from the registry,
// dropping any id the registry lacks. A rebuild replaces the vector, so pointers from StateOf or
// ListingOf do not outlive it.
Belongings& PlayerItemManager::Possessions() {
    Belongings& held = Required(state).possessions;
    bool matches = held.items.size() == items.size();
    for (std::size_t i = 0; matches && i < items.size(); ++i) matches = held.items[i].id == items[i].id;
    if (!matches) {
        // One entry per registry item, in its order; a state already there stays.
        std::vector<Belonging> made;
        made.reserve(items.size());
        for (const Item& item : items) {
            const Belonging* had = held.Find(item.id);
            made.push_back(had ? *had : Belonging{item.id, item.startType, {}});
        }
        held.items = std::move(made);
    }
    return held;
}

Belonging* PlayerItemManager::StateOf(int id) { return Possessions().Find(id); }

const Belonging* PlayerItemManager::StateOf(int id) const { return Held().Find(id); }

// The const path cannot build missing entries, so before Possessions has run the answer comes from
// the registry's start type.
ItemType PlayerItemManager::TypeOf(int id) const {
    if (const Belonging* b = StateOf(id)) return b->type;
    const Item* item = FindItem(id);
    return item ? item->startType : ItemType::unpossessed;
}

const Listing* PlayerItemManager::ListingOf(int id) const {
    const Belonging* b = StateOf(id);
    return b && b->type == ItemType::selling ? &b->listing : nullptr;
}

void PlayerItemManager::ChangeItemType(ItemType type, Item* item, PossessionCause cause) {
    if (!item) return;
    // TypeOf is read before the write below, so the change carries the type the item is leaving.
    PossessionChange change{item->id, type, TypeOf(item->id), {}, cause};
    if (Belonging* b = StateOf(item->id)) {
        b->type = type;
        if (type != ItemType::selling) b->listing = {};
        change.listing = b->listing;
    }
    HandOut(*item, change);
}

void PlayerItemManager::ChangeItemType(ItemType type, int index, PossessionCause cause) {
    ChangeItemType(type, FindItem(index), cause);
}

void PlayerItemManager::List(int id, Listing listing) {
    Item* item = FindItem(id);
    Belonging* b = StateOf(id);
    if (!item || !b) return;
    // Built before the writes: b->type still holds the previous type, and the listing is copied
    // here before it is moved into the entry.
    const PossessionChange change{id, ItemType::selling, b->type, listing, PossessionCause::kList};
    b->type = ItemType::selling;
    b->listing = std::move(listing);
    HandOut(*item, change);
}

void PlayerItemManager::Retitle(int id, const std::string& title) {
    Item* item = FindItem(id);
    Belonging* b = StateOf(id);
    if (!item || !b || b->type != ItemType::selling) return;
    b->listing.title = title;
    HandOut(*item, {id, ItemType::selling, ItemType::selling, b->listing, PossessionCause::kRetitle});
}

void PlayerItemManager::HandOut(Item& item, const PossessionChange& change) {
    const bool owned = change.Owned();
    if (item.PhoneImage) item.PhoneImage->SetActive(owned);
    if (item.shopItem) item.shopItem->Take(change);
    if (item.LAction) {
        if (owned) {
            item.LAction->SetActionActive();
        } else {
            item.LAction->SetActionDisactive();
        }
    }
    item.OnChanged(change);
    // The event goes out first: the market cell takes its look last.
    if (item.usedItem) item.usedItem->Take(change);
}

void PlayerItemManager::AutoCheck() {
    Possessions();
    const PossessionCause cause = restored_ ? PossessionCause::kLoaded : PossessionCause::kNewGame;
    for (Item& item : items) {
        const ItemType type = TypeOf(item.id);
        // The type is written back unchanged, so a listing survives and the change reports the
        // same old and new type.
        ChangeItemType(type, &item, cause);
    }
}

std::vector<ItemSaveData> PlayerItemManager::GetSaveDataList() const {
    std::vector<ItemSaveData> list;
    list.reserve(items.size());
    for (const Item& item : items) {
        ItemSaveData save;
        save.id = item.id;
        save.type = TypeOf(item.id);
        // Only a listed item has these three values; the others keep ItemSaveData's defaults.
        if (const Listing* listing = ListingOf(item.id)) {
            save.realPrice = listing->price;
            save.realSoldTime = listing->saleTime;
            save.sellingText = listing->title;
        }
        list.push_back(std::move(save));
    }
    return list;
}

void PlayerItemManager::SettingItemsFromSave(const std::vector<ItemSaveData>& saved) {
    Belongings& held = Possessions();
    // Stops at the shorter list: with 5 items and 3 saved entries, indexes 0 to 2 are read.
    for (std::size_t i = 0; i < held.items.size() && i < saved.size(); ++i) {
        const ItemSaveData& entry = saved[i];
        const int type = static_cast<int>(entry.type);
        // A type number below 0 or above sold also skips the entry, leaving the item's earlier
        // state in place.
        if (entry.id != held.items[i].id || type < 0 || type > static_cast<int>(ItemType::sold)) continue;
        Belonging& b = held.items[i];
        b.type = entry.type;
        b.listing = {};
        if (b.type == ItemType::selling) b.listing = {entry.sellingText, entry.realPrice, entry.realSoldTime};
    }
    // Set even when no entry was taken, so AutoCheck reports kLoaded after an empty list too.
    restored_ = true;
}

}  // namespace game
