// game/possessions/UsedItem.h — one cell of the second-hand market.
//
// Hidden while the item is not owned, shown with its name while owned, showing the
// listing text and the on-sale mark while listed, and the sold mark once sold (it stays in
// the grid until the item is bought again). Listing draws the sale time (half to all of
// standardSellHours) and the price (the full range, or its upper half for a title of more
// than 40 characters, markup prefix included); the first clock step at or after the sale
// time sells the item, also in the middle of a long pass (SellController watches the
// clock for every cell).
//
// The listing (title, price, sale time) is the item's state in the game state, changed
// through the registry; the cell shows what each change hands it (Take), so a loaded
// listing looks as it did.
//
// The cell's node holds its button and background; `icon` holds the picture (on itself or
// on a child "Picture") and the
// parts "Name", "OnSelling", "Sold" and "SellText"; "LowPriceText" and
// "HighPriceText" are children of the cell.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/ClockTime.h"
#include "game/state/ItemType.h"
#include "game/state/Belongings.h"
#include "game/state/PossessionChange.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class PlayerItemManager;
class SellController;

class UsedItem final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    int itemId = -1;
    std::string itemName;
    ItemType type = ItemType::unpossessed;  // the look the cell shows
    engine::Node* icon = nullptr;
    std::string sprite;
    float lowPrice = 0.0f;
    float highPrice = 0.0f;
    int standardSellHours = 1;
    engine::Node* gridCell = nullptr;
    std::vector<std::string> titlesList;  // "出" + itemName is added in Awake
    SellController* sellController = nullptr;
    // The market's line for an empty list: shown exactly while no cell of the list (the
    // parent of gridCell) shows, so it never sits under a listed or an owned item.
    engine::Node* emptyText = nullptr;

    static constexpr const char* kTextPrefix = "<line-indent=120px>";
    static constexpr int kLongTitle = 40;  // characters of listing text, prefix included

    void Awake() override;
    void OnDestroy() override;

    void OnButtonClick();
    // The item's state changed: the cell takes the look of its new state.
    void Take(const PossessionChange& change);
    void SetTypeUnpossed();
    void SetTypePossessed();
    void SetTypeSelling(const Listing& listing);
    void SetTypeSold();

    // The panel's list button: lists an owned item, or changes a listing's title.
    void Selling(const std::string& text);
    // Takes a listing down; nothing for an item that is not listed.
    void UnSelling();
    void SettingSellingTimePrice(const std::string& text);
    // Sells the item when it is listed and nowTime is at or past its sale time.
    void CheckNowTimeSell(ClockTime nowTime);
    // The item's listing while it is listed, else null.
    const Listing* GetListing() const;

    engine::RectTransform* GetRectTransform() const { return thisRectTransform; }
    void SetBackColor(engine::Color backColor);
    // The text the cell shows while listed or sold.
    const std::string& SellingText() const;

    // Characters as the player counts them (one per Chinese character), markup included.
    static int CharacterCount(const std::string& text);

private:
    engine::Label* Selltext = nullptr;
    engine::Label* Lowtext = nullptr;
    engine::Label* Hightext = nullptr;
    engine::Label* Nametext = nullptr;
    engine::Node* sellTextObj = nullptr;
    engine::Node* OnSellingObj = nullptr;
    engine::Node* SoldObj = nullptr;
    engine::Node* NameObj = nullptr;
    engine::Button* button = nullptr;
    engine::Image* backImage = nullptr;
    engine::RectTransform* thisRectTransform = nullptr;

    PlayerItemManager* Registry() const;
    void ShowEmptyText() const;
};

}  // namespace game
