/*
 * Builds the second-hand market: a scrolling list with one cell per resellable item, and a single
 * listing panel that all cells share. Build makes the panel first, because each cell is given its
 * SellController, then creates the cells and links them to the player's items where those exist.
 * Cell fills a UsedItem with the item's market data, while BuildSellPanel gives the controller the
 * title label, the tag container and the Tag function. Labels that depend on the state of play are
 * created empty here.
 */
#include "game/scene/pages/MarketPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/possessions/TagButton.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/SellController.h"
#include "game/possessions/UsedItem.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/ui/ConfirmPanel.h"
#include "game/ui/UiFactory.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

constexpr float kPicture = 96.0f;
// Text starts right of the picture, at 16 + 96 + 16 = 128, and with a width of 252 reaches 380.
constexpr float kTextX = 16.0f + kPicture + 16.0f;
constexpr float kTextW = 252.0f;
constexpr float kPanelW = 392.0f;

// A bold amber line of the price range along a cell's bottom.
engine::Label* RangeText(Node* cell, const char* name, const char* text, float x, float width,
                         TextAlignment alignment) {
    // x counts from the text column and not from the cell's edge: the low price at 56 covers 184
    // to 264, the tilde 264 to 284, and the high price 286 to 366.
    return UI::Line(UI::Box(cell, name, {0, 0}, {kTextX + x, 14}, {width, 32}), text, palette::kBodySize,
                    palette::kPrice, alignment);
}

// The name, the on-sale badge and the listing text overlap on purpose, as they belong to different
// states of the cell. UsedItem receives the cell and icon nodes but no pointers to the labels or
// badges, so check how it finds them before renaming a child.
UsedItem* Cell(Node* list, const DurableItemData& d, SellController* sell) {
    Node* cell = UI::ListCard(list, "Cell_" + d.key, MarketPage::kCellHeight).node;

    // The icon container: the picture on the left, and the parts the cell switches on
    // the right. The on-sale badge sits where the listing text's first line is indented.
    Node* icon = UI::Fill(cell, "Icon");
    UI::Picture(UI::Box(icon, "Picture", {0, 0.5f}, {16, 6}, {kPicture, kPicture}), d.sprite);
    UI::Line(UI::Box(icon, "Name", {0, 1}, {kTextX, -16}, {kTextW - 40, 40}), d.name, palette::kBodySize,
             palette::kText, TextAlignment::MiddleLeft);
    UI::Badge(icon, "OnSelling", "在售", Spot::At({0, 1}, {kTextX, -18}, {104, 34}), palette::kAccent);
    UI::Badge(icon, "Sold", "已售出", Spot::At({1, 1}, {-14, -14}, {96, 34}), palette::kWarning);
    UI::Paragraph(UI::Box(icon, "SellText", {0, 1}, {kTextX, -18}, {kTextW, 84}), "", palette::kSmallSize,
                  palette::kText, TextAlignment::TopLeft, 1.25f);

    UI::Caption(UI::Box(cell, "RangeCaption", {0, 0}, {kTextX, 14}, {60, 32}), "估价");
    RangeText(cell, "LowPriceText", "", 56, 80, TextAlignment::MiddleLeft);
    RangeText(cell, "Tilde", "~", 136, 20, TextAlignment::MiddleCenter);
    RangeText(cell, "HighPriceText", "", 158, 80, TextAlignment::MiddleLeft);

    auto* used = cell->AddComponent<UsedItem>();
    used->itemId = d.id;
    used->itemName = d.name;
    used->type = d.type;
    used->icon = icon;
    used->sprite = d.sprite;
    used->lowPrice = d.market.lowPrice;
    used->highPrice = d.market.highPrice;
    used->standardSellHours = d.market.standardSellHours;
    used->gridCell = cell;
    used->titlesList = d.market.tags;
    // The same controller goes to every cell, so there is one listing panel for the whole page.
    used->sellController = sell;
    return used;
}

// The tag template: a rounded white chip whose first child is its label.
Node* Tag(Node* parent) {
    // Makes one chip under the given parent. A radius of 24 is half the height of 48, which rounds
    // the ends fully.
    const Card tag = UI::CardButton(UI::Box(parent, "Tag", {0, 1}, {0, 0}, {96, 48}), engine::Color::White(), 24.0f,
                                    false);
    UI::Line(UI::Fill(tag.node, "Label"), "", palette::kSmallSize, palette::kText, TextAlignment::MiddleCenter,
             false);
    // Chosen tags keep their colour when the pointer leaves them.
    tag.button->colors.highlightedColor = engine::Color::White();
    tag.node->AddComponent<TagButton>();
    return tag.node;
}

// The listing panel: the title the chosen tags make, the tags, and list or take down.
SellController* BuildSellPanel(Node* page, const ItemsContent& c, StatusManager* sm, PlayerItemManager* pim) {
    // Fields not set here keep the defaults of ConfirmLook, among them the node name of the second
    // button.
    ConfirmLook look;
    look.name = "SellPanel";
    look.spot = Spot::At({0.5f, 0.5f}, {0, 20}, {kPanelW, 600});
    look.color = engine::Color::Hex(0xF4F6FA);
    look.yesName = "ListButton";
    look.yesCaption = "上架";
    look.noCaption = "下架/取消";
    look.answerSize = {160, 72};
    look.answerOffset = 90;
    look.answerBottom = 24;
    engine::Label* title = nullptr;
    Node* tags = nullptr;
    // The callback writes title and tags through references to the locals above, and Show below
    // needs both, so it has to run before ConfirmPanel::Build returns.
    const ConfirmPanel panel = ConfirmPanel::Build(page, look, [&](Node* p) {
        UI::Line(UI::Box(p, "Heading", {0, 1}, {24, -20}, {300, 40}), "上架转卖", palette::kBodySize, palette::kText,
                 TextAlignment::MiddleLeft);
        Node* titleBox = UI::Box(p, "TitleBox", {0.5f, 1}, {0, -72}, {kPanelW - 40, 112});
        UI::Panel(titleBox, engine::Color::White(), 16.0f, false);
        title = UI::Text(UI::Fill(titleBox, "TitleText", 14.0f), "", palette::kBodySize, palette::kText, false,
                         TextAlignment::TopLeft);
        UI::Caption(UI::Box(p, "TagsCaption", {0, 1}, {24, -196}, {300, 30}), "选择标签，标题越详细卖得越贵");
        // The tags reach down to 234 + 250 = 484 of the panel's 600, leaving 116 at the bottom for
        // the two answer buttons.
        tags = UI::Box(p, "Tags", {0.5f, 1}, {0, -234}, {kPanelW - 40, 250});
        tags->AddComponent<engine::FlowLayout>()->spacing = {10.0f, 10.0f};
    });

    // The panel's controller plays the opening and closing sounds itself.
    auto* sell = TradePanel::On<SellController>(panel, sm, pim);
    // No chip is created in this function; the controller gets Tag as the means to make them, with
    // the item content to make them from.
    sell->Show(c, title, tags, &Tag);
    return sell;
}

}  // namespace

void MarketPage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    const PhonePage page = PhonePages::MakePage(parts.pages, "MarketPage", parts.currentUI, app.button);
    // Stands in when parts.itemsContent is null: the page and panel are still built, with no
    // cells. It is static so that a reference kept beyond this call stays valid.
    static const ItemsContent none;
    const ItemsContent& content = parts.itemsContent ? *parts.itemsContent : none;
    PhonePages::PageTitle(page.panel, "二手市场");
    UI::Paragraph(UI::Place(page.panel, "Hint", Spot::Across({32, -92}, 64, 32)),
                  "点一件闲置，选好标签就能上架；到时间自动成交，钱直接进账。", palette::kSmallSize,
                  palette::kText, TextAlignment::TopLeft, 1.2f);

    // What an empty market says, where the first cell would be; the cells switch it off
    // while any of them shows.
    Node* empty = UI::Box(page.panel, "Empty", {0.5f, 1}, {0, -UI::kListTop - 20}, {360, 100});
    UI::Paragraph(empty, "还没有能转卖的闲置。<br>在商店买下的好物会出现在这里。", palette::kSmallSize,
                  engine::Color::Hex(0x5C6178), TextAlignment::MiddleCenter, 1.3f);
    Node* cells = UI::ScrollList(page.panel, "Cells", UI::kListTop, PhonePages::kMargin);

    SellController* sell = BuildSellPanel(page.panel, content, parts.statues, parts.items);
    for (const DurableItemData& d : content.items) {
        // Items that can't be resold get no cell, and so no usedItem link from this page.
        if (!d.market.resellable) continue;
        UsedItem* cell = Cell(cells, d, sell);
        // One shared node, not one per cell.
        cell->emptyText = empty;
        // A cell is built even when there is no item manager or it doesn't know the id; only the
        // link from the item back to its cell is left out.
        if (Item* item = parts.items ? parts.items->FindItem(d.id) : nullptr) item->usedItem = cell;
    }
}

const Subsystem MarketPage::kEntry{.name = "market", .app = {"MarketButton", "app_market", "二手", &MarketPage::Build}};

}  // namespace game
