// game/possessions/SellController.h — the listing panel of the second-hand market.
//
// It flies out of the tapped cell, tints the cell, and offers tag buttons in a flow
// layout: the general tags first (indexes 0 … G−1, made when the scene starts), then the
// cell's own tags (G, G+1, …, made on demand and reused for the next cell). Chosen tags
// make the title in the order chosen. The list button lists the item (or changes a
// listing's title); the cancel button takes a listing down (or just closes).
//
// It also watches the clock for every cell: one listener, subscribed when the scene
// starts, whether the game is new or loaded. So a sale and the other clock listeners
// (the rent above all) are settled in the same order on the same clock step either way:
// the rent, which subscribes while the scene is being made, first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/possessions/TradePanel.h"
#include "game/state/ClockTime.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

class TagButton;
class UsedItem;
struct ItemsContent;

// Makes one tag button under parent: a Button and a TagButton on the returned
// node, the tag's label on its first child.
using TagTemplate = std::function<engine::Node*(engine::Node* parent)>;

class SellController final : public TradePanel {
public:
    // Scene data, set by the scene builder (the panel and the managers by TradePanel::On).
    engine::Color toggleColor{0.56f, 0.80f, 0.97f, 1.0f};
    std::vector<std::string> itemTitles;  // the general tags
    engine::Label* titleText = nullptr;
    TagTemplate titlesPrefab;
    engine::Node* flowTransForm = nullptr;

    // What the panel shows: the content's general tags and chosen colour, the title the
    // chosen tags make, and the flow the tags (made by `tag`) are laid out in.
    void Show(const ItemsContent& looks, engine::Label* title, engine::Node* tags, TagTemplate tag);

    static constexpr const char* kPlaceholder = "<line-indent=2em>设置商品标题";
    static constexpr float kTagPadding = 36.0f;  // canvas pixels around a tag's text

    // Closed panel, dimmed placeholder title, the general tags made, the clock watched.
    void Start() override;
    void OnDestroy() override;
    // Sells every listed item whose sale time has come (registry order).
    void CheckListings(ClockTime nowTime);

    void SelectThis(UsedItem* item);
    void DoSell();
    void DontSell();
    void Yes() override { DoSell(); }
    void No() override { DontSell(); }
    void AddTitle(int index);
    void RemoveTitleTag(int index);
    std::string GetSellingText() const;

    bool IsSelect() const { return isSelect; }
    UsedItem* NowItem() const { return nowItem; }
    const std::vector<int>& ToggledIndexList() const { return toggledIndexList; }
    const std::vector<engine::Node*>& TitleObjList() const { return titleObjList; }
    int GeneralCount() const { return static_cast<int>(itemTitles.size()); }

private:
    void AddNewTitle(int index);
    void UpdateTitleList();
    void UnUpdateTitleList();
    void SetTitleAlpha(float alpha);
    std::string TagText(int index) const;
    void SetTagText(int index, const std::string& text);
    engine::Sequence Opening();
    engine::Sequence Closing();

    UsedItem* nowItem = nullptr;
    bool isSelect = false;
    std::vector<engine::Node*> titleObjList;
    std::vector<engine::Label*> tmpList;
    std::vector<TagButton*> ctList;
    std::vector<int> toggledIndexList;
    bool watching = false;
};

}  // namespace game
