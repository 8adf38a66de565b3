// game/scene/pages/MarketPage.h — the second-hand market app: one cell per resellable
// item (shown while owned) and the listing panel with its tags.
//
//   Phone/Screen/Apps/MarketButton                          opens the page
//   Phone/Screen/Pages/MarketPage/Cells/Content/Cell_<key>  a cell (tap to edit a listing)
//   Phone/Screen/Pages/MarketPage/SellPanel/Tags/Tag<i>     a tag (general tags first)
//   Phone/Screen/Pages/MarketPage/SellPanel/ListButton      list, or change the title
//   Phone/Screen/Pages/MarketPage/SellPanel/CancelButton    take down, or just close
#pragma once

namespace game {

struct PhoneAppBuild;
struct Subsystem;

class MarketPage {
public:
    // The app: its icon and its page.
    static const Subsystem kEntry;

    static constexpr float kCellHeight = 156.0f;

    // Links every resellable item of the registry (parts.items) to its cell.
    static void Build(PhoneAppBuild& app);
};

}  // namespace game
