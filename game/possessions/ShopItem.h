// game/possessions/ShopItem.h — a durable item in the shop. Buying it pays the price at
// once, lets the delivery minutes pass and registers the item as owned; the registry hands
// the entry every change of the item, and the entry is disabled (marked "已拥有") while the
// change says the item is owned.
#pragma once

#include <string>

#include "game/possessions/BasicItem.h"
#include "game/state/PossessionChange.h"

namespace engine {
class Node;
}

namespace game {

class ShopItem final : public BasicItem {
public:
    int id = -1;  // the registry id of the item sold
    engine::Label* detailUI = nullptr;
    std::string detail;
    // "已拥有", shown while the entry is disabled because the item is owned.
    engine::Node* ownedMark = nullptr;

    // The registry id of the item sold and the mark shown while it is owned; the detail
    // line under the name and where it is shown.
    void Own(int itemId, engine::Node* owned);
    void Detail(std::string text, engine::Label* label);

    void SetProperty() override;
    void BuyThis() override;

    // The item's state changed: owned disables the entry, not owned enables it.
    void Take(const PossessionChange& change);
    void DisableButton();
    void EnableButton();
};

}  // namespace game
