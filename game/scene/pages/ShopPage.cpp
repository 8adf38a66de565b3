#include "game/scene/pages/ShopPage.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/phone/Feedback.h"
#include "game/possessions/FoodItem.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/SelectBuy.h"
#include "game/possessions/ShopItem.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/ui/UiFactory.h"
#include "game/scene/pages/PageKit.h"
#include "game/ui/SwitchUI.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

// Prices in the amber of the action cards, so the notices quote them in that colour.
constexpr engine::Color kPriceColor = engine::Color::Hex(0xA85A00);
constexpr engine::Color kTimeColor = engine::Color::Hex(0x1F6FA8);
constexpr float kIcon = 80.0f;
constexpr float kTextX = 16.0f + kIcon + 16.0f;

// The entry's own node: a white card that is also its button.
Node* Entry(Node* list, const std::string& name, float height) {
    Node* entry = list->CreateChild(name);
    entry->rect.sizeDelta = {0, height};
    auto* back = UI::Panel(entry, engine::Color::White(), 20.0f, true);
    back->raycastTarget = true;
    auto* button = entry->AddComponent<engine::Button>();
    button->targetGraphic = back;
    return entry;
}

engine::Label* Bold(Node* node, const std::string& text, float size, engine::Color color, TextAlignment alignment) {
    auto* label = UI::Text(node, text, size, color, true, alignment);
    label->wrapping = false;
    return label;
}

void Fill(BasicItem* e, const ItemsContent& c, SelectBuy* buy, engine::Image* icon, engine::Label* name,
          engine::Label* price) {
    e->pluscolor = c.pluscolor;
    e->minuscolor = c.minuscolor;
    e->buy = buy;
    e->icon = icon;
    e->nameUI = name;
    e->priceUI = price;
}

ShopItem* GoodsEntry(Node* list, const DurableItemData& d, const ItemsContent& c, SelectBuy* buy) {
    Node* entry = Entry(list, "Item_" + d.key, ShopPage::kGoodsHeight);
    auto* icon = UI::Picture(UI::Box(entry, "Icon", {0, 0.5f}, {16, 0}, {kIcon, kIcon}), d.sprite);
    auto* name = Bold(UI::Box(entry, "Name", {0, 1}, {kTextX, -14}, {170, 38}), "", palette::kBodySize,
                      palette::kText, TextAlignment::MiddleLeft);
    auto* price = Bold(UI::Box(entry, "Price", {1, 1}, {-16, -14}, {120, 38}), "", palette::kBodySize, kPriceColor,
                       TextAlignment::MiddleRight);
    Node* detailNode = UI::Box(entry, "Detail", {0, 1}, {kTextX, -56}, {0, 64});
    detailNode->rect.SetAnchors({0, 1}, {1, 1});
    detailNode->rect.pivot = {0, 1};
    detailNode->rect.sizeDelta = {-kTextX - 16, 64};
    auto* detail = UI::Text(detailNode, "", palette::kSmallSize, palette::kText, false, TextAlignment::TopLeft);
    Node* owned = UI::Box(entry, "Owned", {1, 0}, {-14, 12}, {96, 32});
    UI::Panel(owned, palette::kEnergy, 16.0f, false);
    Bold(UI::Fill(owned, "Label"), "已拥有", palette::kSmallSize, palette::kTextOnDark, TextAlignment::MiddleCenter);
    owned->SetActive(false);

    auto* e = entry->AddComponent<ShopItem>();
    Fill(e, c, buy, icon, name, price);
    e->itemName = d.name;
    e->timeMinutes = d.minutes;
    e->fourStatues = {-d.price, 0.0f, 0.0f, 0.0f};  // the price is what it costs
    e->id = d.id;
    e->detail = d.detail;
    e->detailUI = detail;
    e->ownedMark = owned;
    return e;
}

// One effect: its caption over its marks.
engine::Label* Effect(Node* entry, const char* name, const char* caption, int column) {
    const float width = 70.0f;
    Node* box = UI::Box(entry, name, {0, 0}, {kTextX + static_cast<float>(column) * (width + 8), 12}, {width, 56});
    UI::Caption(UI::Box(box, "Caption", {0, 1}, {0, 0}, {width, 24}), caption);
    auto* mark = Bold(UI::Box(box, "Mark", {0, 0}, {0, 0}, {width, 30}), "", palette::kBodySize, palette::kText,
                      TextAlignment::MiddleLeft);
    return mark;
}

FoodItem* FoodEntry(Node* list, const FoodData& d, const ItemsContent& c, SelectBuy* buy) {
    Node* entry = Entry(list, "Food_" + d.key, ShopPage::kFoodHeight);
    auto* icon = UI::Picture(UI::Box(entry, "Icon", {0, 0.5f}, {16, 0}, {kIcon, kIcon}), d.sprite);
    auto* name = Bold(UI::Box(entry, "Name", {0, 1}, {kTextX, -12}, {170, 38}), "", palette::kBodySize,
                      palette::kText, TextAlignment::MiddleLeft);
    auto* price = Bold(UI::Box(entry, "Price", {1, 1}, {-16, -12}, {110, 38}), "", palette::kBodySize, kPriceColor,
                       TextAlignment::MiddleRight);
    auto* hot = Effect(entry, "HotMark", "体温", 0);
    auto* energy = Effect(entry, "EnergyMark", "体力", 1);
    auto* water = Effect(entry, "WaterMark", "水分", 2);
    auto* time = UI::Text(UI::Box(entry, "Time", {1, 0}, {-16, 12}, {80, 64}), "", palette::kSmallSize, kTimeColor,
                          true, TextAlignment::BottomRight);
    time->wrapping = false;

    auto* e = entry->AddComponent<FoodItem>();
    Fill(e, c, buy, icon, name, price);
    e->itemName = d.name;
    e->timeMinutes = d.minutes;
    e->fourStatues = d.change;
    e->hotUI = hot;
    e->energyUI = energy;
    e->waterUI = water;
    e->timeUI = time;
    e->EatVerb = d.verb;
    return e;
}

// The two tabs: the chosen one filled with the accent, the other white.
struct Tabs {
    engine::Image* goods = nullptr;
    engine::Image* food = nullptr;
    engine::Label* goodsText = nullptr;
    engine::Label* foodText = nullptr;
    Node* goodsList = nullptr;
    Node* foodList = nullptr;

    void Choose(bool goodsOn) const {
        goodsList->SetActive(goodsOn);
        foodList->SetActive(!goodsOn);
        goods->color = goodsOn ? palette::kAccent : engine::Color::White();
        food->color = goodsOn ? engine::Color::White() : palette::kAccent;
        goodsText->color = goodsOn ? palette::kTextOnDark : palette::kText;
        foodText->color = goodsOn ? palette::kText : palette::kTextOnDark;
    }
};

engine::Button* Tab(Node* page, const char* name, const char* caption, float x, engine::Image** image,
                    engine::Label** text) {
    Node* node = UI::Box(page, name, {0, 1}, {x, -96}, {150, 56});
    *image = UI::Panel(node, engine::Color::White(), 28.0f, true);
    (*image)->raycastTarget = true;
    auto* button = node->AddComponent<engine::Button>();
    button->targetGraphic = *image;
    *text = Bold(UI::Fill(node, "Label"), caption, palette::kBodySize, palette::kText, TextAlignment::MiddleCenter);
    return button;
}

SelectBuy* BuildSelectPanel(Node* page, StatueManager* sm, PlayerItemManager* pim) {
    Node* panel = UI::Box(page, "SelectPanel", {0.5f, 0.5f}, {0, 40}, {380, 440});
    UI::Panel(panel, engine::Color::White(), palette::kCornerRadius, true)->raycastTarget = true;
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* icon = UI::Picture(UI::Box(panel, "Icon", {0.5f, 1}, {0, -28}, {128, 128}), "");
    Node* questionNode = UI::Box(panel, "Question", {0.5f, 1}, {0, -172}, {332, 84});
    auto* question = UI::Text(questionNode, "", palette::kBodySize, palette::kText, true, TextAlignment::MiddleCenter);
    UI::Caption(UI::Box(panel, "TimeCaption", {0.5f, 1}, {-60, -270}, {120, 60}), "送达用时",
                   TextAlignment::MiddleRight);
    auto* time = UI::Text(UI::Box(panel, "Time", {0.5f, 1}, {50, -270}, {100, 60}), "", palette::kBodySize, kTimeColor,
                          true, TextAlignment::MiddleLeft);
    time->wrapping = false;
    engine::Button* yes = UI::TextButton(UI::Box(panel, "ConfirmButton", {0.5f, 0}, {-88, 28}, {150, 72}), "购买");
    engine::Button* no = UI::TextButton(UI::Box(panel, "CancelButton", {0.5f, 0}, {88, 28}, {150, 72}), "取消",
                                        engine::Color::Hex(0x8D99AE));

    auto* select = panel->AddComponent<SelectBuy>();
    select->type = IconType::shop;
    select->canvasGroup = group;
    select->SelectPanelRT = &panel->rect;
    select->IconImage = icon;
    select->item = question;
    select->time = time;
    select->statueManager = sm;
    select->playerItemManager = pim;
    yes->onClick.Add([select] { select->Buy(); });
    no->onClick.Add([select] { select->DontBuy(); });
    return select;
}

}  // namespace

void ShopPage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    const PhonePage page = PhonePages::MakePage(parts.pages, "ShopPage", parts.currentUI, app.button);
    PhonePages::PageTitle(page.panel, "商店");
    static const ItemsContent none;
    const ItemsContent& content = parts.itemsContent ? *parts.itemsContent : none;

    auto tabs = std::make_shared<Tabs>();
    engine::Button* goodsTab = Tab(page.panel, "GoodsTab", "好物", 32, &tabs->goods, &tabs->goodsText);
    engine::Button* foodTab = Tab(page.panel, "FoodTab", "外卖", 32 + 150 + 16, &tabs->food, &tabs->foodText);
    Node* goods = pagekit::List(page.panel, "Goods", pagekit::kListTop);
    Node* food = pagekit::List(page.panel, "Food", pagekit::kListTop);
    tabs->goodsList = goods->parent();
    tabs->foodList = food->parent();

    // The panel comes last so it covers the lists.
    SelectBuy* select = BuildSelectPanel(page.panel, parts.statues, parts.items);
    for (const DurableItemData& d : content.items) {
        ShopItem* entry = GoodsEntry(goods, d, content, select);
        if (Item* item = parts.items ? parts.items->FindItem(d.id) : nullptr) item->shopItem = entry;
    }
    for (const FoodData& d : content.foods) FoodEntry(food, d, content, select);
    select->node->SetAsLastSibling();

    goodsTab->onClick.Add([tabs] {
        tabs->Choose(true);
        Feedback::Play("LabelChose");
    });
    foodTab->onClick.Add([tabs] {
        tabs->Choose(false);
        Feedback::Play("LabelChose");
    });
    tabs->Choose(true);
}

}  // namespace game
