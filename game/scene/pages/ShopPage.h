// game/scene/pages/ShopPage.h — the shop app: durable items and food deliveries in two
// lists behind two tabs, and the one confirmation panel both lists share.
//
//   Phone/Screen/Apps/ShopButton                         opens the page
//   Phone/Screen/Pages/ShopPage/GoodsTab, FoodTab        switch the list
//   Phone/Screen/Pages/ShopPage/Goods/Content/Item_<key> a durable item (tap to buy)
//   Phone/Screen/Pages/ShopPage/Food/Content/Food_<key>  a delivery (tap to order)
//   Phone/Screen/Pages/ShopPage/SelectPanel/ConfirmButton, CancelButton
#pragma once

namespace game {

struct PhoneAppBuild;
struct Subsystem;

class ShopPage {
public:
    // The app: its icon and its page.
    static const Subsystem kEntry;

    static constexpr float kGoodsHeight = 132.0f;
    static constexpr float kFoodHeight = 128.0f;

    // Links every durable entry to its item in the registry (parts.items).
    static void Build(PhoneAppBuild& app);
};

}  // namespace game
