// game/scene/pages/ShopPage.h — the shop app: durable items and food deliveries in two
// lists behind two tabs, and the one confirmation panel both lists share.
//
//   Phone/Screen/Apps/ShopButton                         opens the page
//   Phone/Screen/Pages/ShopPage/GoodsTab, FoodTab        switch the list
//   Phone/Screen/Pages/ShopPage/Goods/Content/Item_<key> a durable item (tap to buy)
//   Phone/Screen/Pages/ShopPage/Food/Content/Food_<key>  a delivery (tap to order)
//   Phone/Screen/Pages/ShopPage/SelectPanel/ConfirmButton, CancelButton
#pragma once

#include <vector>

namespace engine {
class Node;
}

namespace game {

class CurrentUI;
class FoodItem;
class PlayerItemManager;
class SelectBuy;
class ShopItem;
class StatueManager;
class SwitchUI;
struct ItemsContent;

struct ShopPageBuilt {
    engine::Node* panel = nullptr;
    SwitchUI* page = nullptr;
    SelectBuy* selectBuy = nullptr;
    std::vector<ShopItem*> shopItems;  // in the order of content.items
    std::vector<FoodItem*> foods;      // in the order of content.foods
};

class ShopPage {
public:
    static constexpr float kGoodsHeight = 132.0f;
    static constexpr float kFoodHeight = 128.0f;

    static ShopPageBuilt Build(engine::Node* screen, CurrentUI* currentUI, const ItemsContent& content,
                               StatueManager* statueManager, PlayerItemManager* playerItemManager);
};

}  // namespace game
