/*
 * Turns items into save entries and back, and pushes one ownership state out to whatever hangs on
 * an item. Loading through SettingItemsFromSave only writes types and sale data; the picture, shop
 * entry, place action and listeners follow when Start runs AutoCheck, which sends every item
 * through ChangeItemType. Loading therefore has to come before Start.
 */
#include "game/possessions/PlayerItemManager.h"

#include "engine/core/Node.h"
#include "game/possessions/ShopItem.h"
#include "game/possessions/UsedItem.h"
#include "game/world/LocationAction.h"

namespace game {

void Item::SettingItemFromSave(const ItemSaveData& save) {
    id = save.id;
    type = save.type;
    // Sale data is taken only for a listed item. Price and time are written first, so both are in
    // place when AddCheckNowTimeSell runs.
    if (usedItem && type == ItemType::selling) {
        usedItem->realPrice = save.realPrice;
        usedItem->realSoldTime = save.realSoldTime;
        usedItem->AddCheckNowTimeSell();
    }
}

ItemSaveData Item::TransToSaveData() const {
    ItemSaveData save;
    save.id = id;
    save.type = type;
    if (usedItem && type == ItemType::selling) {
        save.realPrice = usedItem->realPrice;
        save.realSoldTime = usedItem->realSoldTime;
    }
    return save;
}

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

void PlayerItemManager::ChangeItemType(ItemType type, Item* item) {
    if (!item) return;
    // The type is stored before the events go out, so a listener that looks at the item sees its
    // new state.
    item->type = type;
    if (IsOwned(type)) {
        if (item->PhoneImage) item->PhoneImage->SetActive(true);
        if (item->shopItem) item->shopItem->DisableButton();
        if (item->LAction) item->LAction->SetActionActive();
        item->OnPossesed();
    } else {
        if (item->PhoneImage) item->PhoneImage->SetActive(false);
        if (item->shopItem) item->shopItem->EnableButton();
        if (item->LAction) item->LAction->SetActionDisactive();
        item->OnUnpossesed();
    }
    // The events go out first: the market cell takes its look last.
    if (UsedItem* cell = item->usedItem) {
        switch (type) {
            case ItemType::unpossessed: cell->SetTypeUnpossed(); break;
            case ItemType::possesse: cell->SetTypePosses(); break;
            case ItemType::selling: cell->SetTypeSelling(); break;
            case ItemType::sold: cell->SetTypeSold(); break;
        }
    }
}

// An unknown index gives a null item, which the other overload ignores.
void PlayerItemManager::ChangeItemType(ItemType type, int index) { ChangeItemType(type, FindItem(index)); }

void PlayerItemManager::AutoCheck() {
    for (Item& item : items) ChangeItemType(item.type, &item);
}

std::vector<ItemSaveData> PlayerItemManager::GetSaveDataList() const {
    std::vector<ItemSaveData> list;
    list.reserve(items.size());
    for (const Item& item : items) list.push_back(item.TransToSaveData());
    return list;
}

void PlayerItemManager::SettingItemsFromSave(const std::vector<ItemSaveData>& saved) {
    for (std::size_t i = 0; i < items.size() && i < saved.size(); ++i) {
        const ItemSaveData& entry = saved[i];
        const int type = static_cast<int>(entry.type);
        // Saved ids 1, 2, 3 against items 1, 3: the first entry fits, the second is skipped
        // because 2 is not 3, and the third has no item. The range check keeps out numbers above
        // sold, which no case of ChangeItemType would handle.
        if (entry.id != items[i].id || type < 0 || type > static_cast<int>(ItemType::sold)) continue;
        items[i].SettingItemFromSave(entry);
    }
}

}  // namespace game
