/*
 * Builds the second-hand market: a scrolling list with a cell for each resellable item, and one
 * selling panel that the cells share. Build makes the list and the panel first, then walks the
 * content's items, giving each cell its item's data and a pointer to the panel's SellController.
 * The cell's UsedItem is also stored on the matching Item in parts.items, so that registry has to
 * be filled before Build runs. The panel's two buttons call DoSell and DontSell on the same
 * controller.
 */
#include "game/scene/pages/MarketPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/possessions/ChangeButtonColor.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/SellController.h"
#include "game/possessions/UsedItem.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/ui/UiFactory.h"
#include "game/scene/pages/PageKit.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

constexpr engine::Color kPriceColor = engine::Color::Hex(0xA85A00);
constexpr engine::Color kSoldColor = engine::Color::Hex(0xB01C08);
constexpr float kPicture = 96.0f;
// 16 + 96 + 16 = 128: the picture with 16 on either side. The text column of 252 then ends at 380.
constexpr float kTextX = 16.0f + kPicture + 16.0f;
constexpr float kTextW = 252.0f;
constexpr float kPanelW = 392.0f;

engine::Label* Bold(Node* node, const std::string& text, float size, engine::Color color, TextAlignment alignment) {
    auto* label = UI::Text(node, text, size, color, true, alignment);
    label->wrapping = false;
    return label;
}

// A small coloured badge with white text.
Node* Badge(Node* parent, const char* name, const char* text, engine::Vector2 anchor, engine::Vector2 pos,
            engine::Vector2 size, engine::Color color) {
    Node* badge = UI::Box(parent, name, anchor, pos, size);
    UI::Panel(badge, color, size.y * 0.5f, false);
    Bold(UI::Fill(badge, "Label"), text, palette::kSmallSize, palette::kTextOnDark, TextAlignment::MiddleCenter);
    return badge;
}

UsedItem* Cell(Node* list, const DurableItemData& d, SellController* sell) {
    Node* cell = list->CreateChild("Cell_" + d.key);
    // The width is left at 0 because the list's vertical layout controls its children's width; the
    // height has to be given here.
    cell->rect.sizeDelta = {0, MarketPage::kCellHeight};
    auto* back = UI::Panel(cell, engine::Color::White(), 20.0f, true);
    back->raycastTarget = true;
    auto* button = cell->AddComponent<engine::Button>();
    button->targetGraphic = back;

    // The icon container: the picture on the left, and the parts the cell switches on
    // the right. The on-sale badge sits where the listing text's first line is indented.
    Node* icon = UI::Fill(cell, "Icon");
    UI::Picture(UI::Box(icon, "Picture", {0, 0.5f}, {16, 6}, {kPicture, kPicture}), d.sprite);
    Bold(UI::Box(icon, "Name", {0, 1}, {kTextX, -16}, {kTextW - 40, 40}), d.name, palette::kBodySize, palette::kText,
         TextAlignment::MiddleLeft);
    Badge(icon, "OnSelling", "在售", {0, 1}, {kTextX, -18}, {104, 34}, palette::kAccent);
    Badge(icon, "Sold", "已售出", {1, 1}, {-14, -14}, {96, 34}, kSoldColor);
    Node* textNode = UI::Box(icon, "SellText", {0, 1}, {kTextX, -18}, {kTextW, 84});
    auto* text = UI::Text(textNode, "", palette::kSmallSize, palette::kText, false, TextAlignment::TopLeft);
    text->lineSpacing = 1.25f;

    // The price range along the bottom.
    UI::Caption(UI::Box(cell, "RangeCaption", {0, 0}, {kTextX, 14}, {60, 32}), "估价");
    // The boxes run on from each other: low price from 184 to 264, tilde to 284, high price from
    // 286 to 366. Both price labels start empty; Cell puts the numbers themselves in UsedItem.
    Bold(UI::Box(cell, "LowPriceText", {0, 0}, {kTextX + 56, 14}, {80, 32}), "", palette::kBodySize, kPriceColor,
         TextAlignment::MiddleLeft);
    Bold(UI::Box(cell, "Tilde", {0, 0}, {kTextX + 136, 14}, {20, 32}), "~", palette::kBodySize, kPriceColor,
         TextAlignment::MiddleCenter);
    Bold(UI::Box(cell, "HighPriceText", {0, 0}, {kTextX + 158, 14}, {80, 32}), "", palette::kBodySize, kPriceColor,
         TextAlignment::MiddleLeft);

    auto* used = cell->AddComponent<UsedItem>();
    used->itemId = d.id;
    used->itemName = d.name;
    used->type = d.type;
    // Only the inner container: the price range hangs from the cell itself, so switching the icon
    // off alone would leave the range showing. gridCell is the whole cell.
    used->icon = icon;
    used->sprite = d.sprite;
    used->lowPrice = d.market.lowPrice;
    used->highPrice = d.market.highPrice;
    used->standardSellHours = d.market.standardSellHours;
    used->gridCell = cell;
    used->titlesList = d.market.tags;
    used->sellController = sell;
    return used;
}

// The tag template: a rounded white chip whose first child is its label.
Node* Tag(Node* parent) {
    Node* tag = UI::Box(parent, "Tag", {0, 1}, {0, 0}, {96, 48});
    auto* chip = UI::Panel(tag, engine::Color::White(), 24.0f, false);
    chip->raycastTarget = true;
    UI::Text(UI::Fill(tag, "Label"), "", palette::kSmallSize, palette::kText, false, TextAlignment::MiddleCenter)
        ->wrapping = false;
    auto* button = tag->AddComponent<engine::Button>();
    button->targetGraphic = chip;
    // Chosen tags keep their colour when the pointer leaves them.
    button->colors.highlightedColor = engine::Color::White();
    tag->AddComponent<ChangeButtonColor>();
    return tag;
}

SellController* BuildSellPanel(Node* page, const ItemsContent& c, StatueManager* sm, PlayerItemManager* pim) {
    Node* panel = UI::Box(page, "SellPanel", {0.5f, 0.5f}, {0, 20}, {kPanelW, 600});
    // The panel takes the taps that land between its own controls, so they do not reach the cells
    // behind it.
    UI::Panel(panel, engine::Color::Hex(0xF4F6FA), palette::kCornerRadius, true)->raycastTarget = true;
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    Bold(UI::Box(panel, "Heading", {0, 1}, {24, -20}, {300, 40}), "上架转卖", palette::kBodySize, palette::kText,
         TextAlignment::MiddleLeft);

    // Offsets run down from the panel's top: title box 72 to 184, caption 196 to 226, tags 234 to
    // 484. The buttons reach from 24 to 96 above the bottom of the 600, so their top edge is at
    // 504.
    Node* titleBox = UI::Box(panel, "TitleBox", {0.5f, 1}, {0, -72}, {kPanelW - 40, 112});
    UI::Panel(titleBox, engine::Color::White(), 16.0f, false);
    Node* titleNode = UI::Fill(titleBox, "TitleText", 14.0f);
    auto* title = UI::Text(titleNode, "", palette::kBodySize, palette::kText, false, TextAlignment::TopLeft);

    UI::Caption(UI::Box(panel, "TagsCaption", {0, 1}, {24, -196}, {300, 30}), "选择标签，标题越详细卖得越贵");
    // At the Tag height of 48 with 10 between lines, four lines of tags take 222 of the 250; a
    // fifth would need 280.
    Node* tags = UI::Box(panel, "Tags", {0.5f, 1}, {0, -234}, {kPanelW - 40, 250});
    auto* flow = tags->AddComponent<engine::FlowLayout>();
    flow->spacing = {10.0f, 10.0f};

    engine::Button* list = UI::TextButton(UI::Box(panel, "ListButton", {0.5f, 0}, {-90, 24}, {160, 72}), "上架");
    engine::Button* cancel = UI::TextButton(UI::Box(panel, "CancelButton", {0.5f, 0}, {90, 24}, {160, 72}),
                                            "下架/取消", engine::Color::Hex(0x8D99AE));

    auto* sell = panel->AddComponent<SellController>();
    sell->cg = group;
    sell->SelectPanelRT = &panel->rect;
    sell->toggleColor = c.toggleColor;
    sell->itemTitles = c.generalTags;
    sell->titleText = title;
    // The function itself is handed over, not a finished node: each call makes a new chip with its
    // own label, button and ChangeButtonColor under the parent it is given.
    sell->titlesPrefab = &Tag;
    sell->flowTransForm = tags;
    sell->statueManager = sm;
    sell->playerItemManager = pim;
    list->onClick.Add([sell] { sell->DoSell(); });
    cancel->onClick.Add([sell] { sell->DontSell(); });
    return sell;
}

}  // namespace

void MarketPage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    const PhonePage page = PhonePages::MakePage(parts.pages, "MarketPage", parts.currentUI, app.button);
    // Used when parts.itemsContent is null: a default-made content lets the rest of Build run
    // without checking for null again.
    static const ItemsContent none;
    const ItemsContent& content = parts.itemsContent ? *parts.itemsContent : none;
    PhonePages::PageTitle(page.panel, "二手市场");
    Node* hintNode = UI::Box(page.panel, "Hint", {0, 1}, {32, -92}, {0, 64});
    hintNode->rect.SetAnchors({0, 1}, {1, 1});
    hintNode->rect.pivot = {0, 1};
    hintNode->rect.sizeDelta = {-64, 64};
    auto* hint = UI::Text(hintNode, "点一件闲置，选好标签就能上架；到时间自动成交，钱直接进账。", palette::kSmallSize,
                          palette::kText, false, TextAlignment::TopLeft);
    hint->lineSpacing = 1.2f;

    // Behind the cells: what an empty market says. The first cell covers it.
    Node* empty = UI::Box(page.panel, "Empty", {0.5f, 1}, {0, -pagekit::kListTop - 20}, {360, 100});
    auto* emptyText = UI::Text(empty, "还没有能转卖的闲置。<br>在商店买下的好物会出现在这里。", palette::kSmallSize,
                               engine::Color::Hex(0x5C6178), false, TextAlignment::MiddleCenter);
    emptyText->lineSpacing = 1.3f;
    Node* cells = pagekit::List(page.panel, "Cells", pagekit::kListTop);

    // Made before the loop because each cell stores this pointer, and after the list so that the
    // panel is a later sibling and covers the cells.
    SellController* sell = BuildSellPanel(page.panel, content, parts.statues, parts.items);
    for (const DurableItemData& d : content.items) {
        if (!d.market.resellable) continue;
        UsedItem* cell = Cell(cells, d, sell);
        // The link runs from the item to its cell. With no registry, or no item of this id in it,
        // the cell is still built but no Item points to it.
        if (Item* item = parts.items ? parts.items->FindItem(d.id) : nullptr) item->usedItem = cell;
    }
}

}  // namespace game
