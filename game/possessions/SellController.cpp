/*
 * Runs the listing panel from the tap on a cell to the end of the closing flight. SelectThis
 * stores the cell, fills in its tags and starts Opening; tag taps come back through AddTitle and
 * RemoveTitleTag, which keep the chosen indexes in order; DoSell or DontSell acts on the cell,
 * clears the choice and starts Closing. The cell pointer and the select flag last until Closing
 * ends, so a tap on another cell before then is ignored. Tag nodes, labels and toggles sit in
 * three lists that share one index, and Start must fill the general part before a cell is
 * selected.
 */
#include "game/possessions/SellController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/feedback/Feedback.h"
#include "game/core/StatusManager.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/TagButton.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/UsedItem.h"

namespace game {

namespace {

constexpr engine::Color kWhite = engine::Color::White();

// White less tint × k, per channel: k 0 is white, k 1 the toggle colour itself.
engine::Color Tinted(engine::Color toggle, float k) {
    // Each channel is moved from 1 toward the toggle's value: with r 0.56 and k 0.5, 1 - 0.44 ×
    // 0.5 gives 0.78.
    return {1.0f - (1.0f - toggle.r) * k, 1.0f - (1.0f - toggle.g) * k, 1.0f - (1.0f - toggle.b) * k,
            1.0f - (1.0f - toggle.a) * k};
}

engine::Label* FirstChildLabel(engine::Node* node) {
    if (!node || node->children().empty()) return nullptr;
    return node->children().front()->GetComponent<engine::Label>();
}

}  // namespace

// Stores the references and the tag maker without building anything. Start reads them to make the
// general tags, so this has to come first.
void SellController::Show(const ItemsContent& looks, engine::Label* title, engine::Node* tags, TagTemplate tag) {
    toggleColor = looks.toggleColor;
    itemTitles = looks.generalTags;
    titleText = title;
    flowTransForm = tags;
    titlesPrefab = std::move(tag);
}

void SellController::Start() {
    if (titleText) titleText->text = kPlaceholder;
    SetTitleAlpha(0.5f);
    isSelect = false;
    TradePanel::Start();
    // General tags are made in order, so the tag at position i carries index i, and a cell's own
    // tags can follow from GeneralCount().
    for (int i = 0; i < GeneralCount(); ++i) {
        AddNewTitle(i);
        SetTagText(i, itemTitles[static_cast<std::size_t>(i)]);
    }
    // The flag keeps a repeated Start from subscribing twice, and tells OnDestroy whether there is
    // a listener to remove.
    if (statusManager && !watching) {
        statusManager->CheckNowTimeEvent.Add(this, &SellController::CheckListings);
        watching = true;
    }
}

void SellController::OnDestroy() {
    if (statusManager && watching) statusManager->CheckNowTimeEvent.Remove(this, &SellController::CheckListings);
    watching = false;
}

void SellController::CheckListings(ClockTime nowTime) {
    if (!playerItemManager) return;
    for (Item& item : playerItemManager->items) {
        // The type is asked of the registry, not read from the cell's look, and entries without a
        // cell are passed over.
        if (item.usedItem && playerItemManager->TypeOf(item.id) == ItemType::selling) {
            item.usedItem->CheckNowTimeSell(nowTime);
        }
    }
}

void SellController::SetTitleAlpha(float alpha) {
    if (titleText) titleText->color.a = alpha;
}

// Must be called with index equal to the current list size, because the new entries go to the end.
// Null is pushed too when a tag, label or toggle is absent; skipping it would shift later entries
// and pair a tag with another tag's text.
void SellController::AddNewTitle(int index) {
    engine::Node* tag = titlesPrefab && flowTransForm ? titlesPrefab(flowTransForm) : nullptr;
    if (tag) tag->name = "Tag" + std::to_string(index);
    titleObjList.push_back(tag);
    tmpList.push_back(FirstChildLabel(tag));
    TagButton* toggle = tag ? tag->GetComponent<TagButton>() : nullptr;
    ctList.push_back(toggle);
    if (toggle) toggle->InIt(index, toggleColor, tag->GetComponent<engine::Button>(), this);
}

// The index must already exist in the lists; unlike TagText, there is no range check here.
void SellController::SetTagText(int index, const std::string& text) {
    engine::Label* label = tmpList[static_cast<std::size_t>(index)];
    if (!label) return;
    label->text = text;
    // A tag is as wide as its words, so the flow packs short tags into one line.
    if (engine::Node* tag = titleObjList[static_cast<std::size_t>(index)]) {
        // The text is measured without a width limit, so it stays on one line: a preferred width
        // of 100 gives a tag 136 wide.
        tag->rect.sizeDelta.x = label->PreferredSize(engine::LayoutGroup::kUnbounded).x + kTagPadding;
    }
}

std::string SellController::TagText(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tmpList.size() || !tmpList[static_cast<std::size_t>(index)]) {
        return {};
    }
    return tmpList[static_cast<std::size_t>(index)]->text;
}

// Needs nowItem set. With 3 general tags and a cell with 2 titles, j 0 and 1 use indexes 3 and 4.
// Tags left from an earlier cell get new text and are shown again; since idx rises by one, a
// single AddNewTitle per turn is enough to reach it.
void SellController::UpdateTitleList() {
    const int g = GeneralCount();
    for (std::size_t j = 0; j < nowItem->titlesList.size(); ++j) {
        const int idx = g + static_cast<int>(j);
        if (static_cast<std::size_t>(idx) >= titleObjList.size()) AddNewTitle(idx);
        if (engine::Node* tag = titleObjList[static_cast<std::size_t>(idx)]) tag->SetActive(true);
        SetTagText(idx, nowItem->titlesList[j]);
    }
    // Texts, widths and visibility have changed by now, so the flow has to be laid out again.
    if (flowTransForm) engine::LayoutGroup::MarkLayoutForRebuild(flowTransForm);
}

// Forgets the choice and hides the cell's own tags, while the general ones stay visible for the
// next cell. The title text is left alone here; Closing puts the placeholder back.
void SellController::UnUpdateTitleList() {
    toggledIndexList = {};
    for (TagButton* toggle : ctList) {
        if (toggle) toggle->ResetToggle();
    }
    for (std::size_t i = static_cast<std::size_t>(GeneralCount()); i < titleObjList.size(); ++i) {
        if (titleObjList[i]) titleObjList[i]->SetActive(false);
    }
}

void SellController::SelectThis(UsedItem* item) {
    if (isSelect || !item) return;
    isSelect = true;
    // Set before UpdateTitleList, which reads the cell's titles through this pointer without a
    // check.
    nowItem = item;
    UpdateTitleList();
    Feedback::Play("EnterB");
    Run(Opening());
}

void SellController::AddTitle(int index) {
    // The first chosen tag replaces the placeholder instead of being appended to it, and brings
    // the title to full opacity.
    if (toggledIndexList.empty() && titleText) {
        titleText->text = "<line-indent=2em>";
        SetTitleAlpha(1.0f);
    }
    toggledIndexList.push_back(index);
    if (titleText) titleText->text += TagText(index) + " ";
}

void SellController::RemoveTitleTag(int index) {
    const auto at = std::find(toggledIndexList.begin(), toggledIndexList.end(), index);
    if (at != toggledIndexList.end()) toggledIndexList.erase(at);
    if (!titleText) return;
    // The title is rebuilt from the remaining indexes, as cutting a text out could hit the wrong
    // place when two tags read alike. Choosing 0, 3, 1 and removing 3 leaves the texts of 0 and 1,
    // in that order.
    titleText->text = "<line-indent=2em>";
    for (const int i : toggledIndexList) titleText->text += TagText(i) + " ";
}

// Builds the listing's title apart from the one on the panel: it has its own prefix and no
// trailing space. With no tag chosen the item's name serves as the title.
std::string SellController::GetSellingText() const {
    std::string text = UsedItem::kTextPrefix;
    if (toggledIndexList.empty()) return text + (nowItem ? nowItem->itemName : std::string());
    for (std::size_t k = 0; k < toggledIndexList.size(); ++k) {
        if (k > 0) text += " ";
        text += TagText(toggledIndexList[k]);
    }
    return text;
}

void SellController::DoSell() {
    if (!isSelect || !nowItem) return;
    Feedback::Play("Ok");
    // The text is built before UnUpdateTitleList, which empties the chosen indexes it is made
    // from.
    nowItem->Selling(GetSellingText());
    UnUpdateTitleList();
    Run(Closing());
}

void SellController::DontSell() {
    if (!isSelect || !nowItem) return;
    Feedback::Play("Quit");
    // Does nothing for an item that is not listed, so the same button also serves as a plain
    // close.
    nowItem->UnSelling();
    UnUpdateTitleList();
    Run(Closing());
}

engine::Sequence SellController::Opening() {
    if (!panel.node || !panel.group || !nowItem) co_return;
    // The chosen cell takes the toggle colour as the panel grows out of it.
    co_await FlyOpen(nowItem->GetRectTransform(), [this](float eased, float) {
        if (nowItem) nowItem->SetBackColor(Tinted(toggleColor, eased));
    });
    if (nowItem) nowItem->SetBackColor(toggleColor);
}

engine::Sequence SellController::Closing() {
    // The cell is kept through the flight, both as the place to fly back to and for its tint. If
    // the panel cannot fly, the wait ends at once and the resets below still run.
    co_await FlyClose(nowItem ? nowItem->GetRectTransform() : nullptr, [this](float, float fraction) {
        if (nowItem) nowItem->SetBackColor(Tinted(toggleColor, fraction));
    });
    if (nowItem) nowItem->SetBackColor(kWhite);
    nowItem = nullptr;
    // From here SelectThis accepts a cell again.
    isSelect = false;
    if (titleText) titleText->text = kPlaceholder;
    SetTitleAlpha(0.5f);
}

}  // namespace game
