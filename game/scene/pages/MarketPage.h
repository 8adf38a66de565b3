// game/scene/pages/MarketPage.h — the second-hand market app: one cell per resellable
// item (shown while owned) and the listing panel with its tags.
//
//   Phone/Screen/Apps/MarketButton                          opens the page
//   Phone/Screen/Pages/MarketPage/Cells/Content/Cell_<key>  a cell (tap to edit a listing)
//   Phone/Screen/Pages/MarketPage/SellPanel/Tags/Tag<i>     a tag (general tags first)
//   Phone/Screen/Pages/MarketPage/SellPanel/ListButton      list, or change the title
//   Phone/Screen/Pages/MarketPage/SellPanel/CancelButton    take down, or just close
#pragma once

#include <vector>

namespace engine {
class Node;
}

namespace game {

class CurrentUI;
class PlayerItemManager;
class SellController;
class StatueManager;
class SwitchUI;
class UsedItem;
struct ItemsContent;

struct MarketPageBuilt {
    engine::Node* panel = nullptr;
    SwitchUI* page = nullptr;
    SellController* sellController = nullptr;
    std::vector<UsedItem*> cells;  // one per item of content.items; null for one not resold
};

class MarketPage {
public:
    static constexpr float kCellHeight = 156.0f;

    static MarketPageBuilt Build(engine::Node* screen, CurrentUI* currentUI, const ItemsContent& content,
                                 StatueManager* statueManager, PlayerItemManager* playerItemManager);
};

}  // namespace game
