#include "game/possessions/PlayerItemManager.h"

#include "engine/core/Node.h"
#include "game/possessions/ShopItem.h"
#include "game/possessions/UsedItem.h"
#include "game/state/GameState.h"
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

const Belongings& PlayerItemManager::Held() const { return state ? state->possessions : own_; }

Belongings& PlayerItemManager::Possessions() {
    Belongings& held = state ? state->possessions : own_;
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

ItemType PlayerItemManager::TypeOf(int id) const {
    if (const Belonging* b = StateOf(id)) return b->type;
    const Item* item = FindItem(id);
    return item ? item->startType : ItemType::unpossessed;
}

const Listing* PlayerItemManager::ListingOf(int id) const {
    const Belonging* b = StateOf(id);
    return b && b->type == ItemType::selling ? &b->listing : nullptr;
}

void PlayerItemManager::ChangeItemType(ItemType type, Item* item) {
    if (!item) return;
    if (Belonging* b = StateOf(item->id)) {
        b->type = type;
        if (type != ItemType::selling) b->listing = {};
    }
    if (IsOwned(type)) {
        if (item->PhoneImage) item->PhoneImage->SetActive(true);
        if (item->shopItem) item->shopItem->DisableButton();
        if (item->LAction) item->LAction->SetActionActive();
        item->OnPossessed();
    } else {
        if (item->PhoneImage) item->PhoneImage->SetActive(false);
        if (item->shopItem) item->shopItem->EnableButton();
        if (item->LAction) item->LAction->SetActionDisactive();
        item->OnUnpossessed();
    }
    // The events go out first: the market cell takes its look last.
    if (UsedItem* cell = item->usedItem) {
        switch (type) {
            case ItemType::unpossessed: cell->SetTypeUnpossed(); break;
            case ItemType::possessed: cell->SetTypePossessed(); break;
            case ItemType::selling: cell->SetTypeSelling(); break;
            case ItemType::sold: cell->SetTypeSold(); break;
        }
    }
}

void PlayerItemManager::ChangeItemType(ItemType type, int index) { ChangeItemType(type, FindItem(index)); }

void PlayerItemManager::AutoCheck() {
    Possessions();
    for (Item& item : items) ChangeItemType(TypeOf(item.id), &item);
}

std::vector<ItemSaveData> PlayerItemManager::GetSaveDataList() const {
    std::vector<ItemSaveData> list;
    list.reserve(items.size());
    for (const Item& item : items) {
        ItemSaveData save;
        save.id = item.id;
        save.type = TypeOf(item.id);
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
    for (std::size_t i = 0; i < held.items.size() && i < saved.size(); ++i) {
        const ItemSaveData& entry = saved[i];
        const int type = static_cast<int>(entry.type);
        if (entry.id != held.items[i].id || type < 0 || type > static_cast<int>(ItemType::sold)) continue;
        Belonging& b = held.items[i];
        b.type = entry.type;
        b.listing = {};
        if (b.type == ItemType::selling) b.listing = {entry.sellingText, entry.realPrice, entry.realSoldTime};
    }
}

}  // namespace game
