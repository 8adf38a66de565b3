/*
 * Builds the shop page: two scrolling lists, the tabs that show one of them at a time, and a
 * single purchase confirmation. Build makes the confirmation before the entries, since each entry
 * is given a pointer to it, and moves it to the front afterwards. GoodsEntry and FoodEntry draw a
 * card and pass its labels and its offer to a ShopItem or FoodItem component. A durable entry is
 * also linked back to its item in the registry, while food has no such link.
 */
#include "game/scene/pages/ShopPage.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/FoodItem.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/BuyConfirmation.h"
#include "game/possessions/ShopItem.h"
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

constexpr float kIcon = 80.0f;
// The text column starts right of the picture: 16 + 80 + 16 = 112.
constexpr float kTextX = 16.0f + kIcon + 16.0f;

// What both kinds of entry show along the top: the picture, the name and the price.
struct EntryTop {
    engine::Image* icon = nullptr;
    engine::Label* name = nullptr;
    engine::Label* price = nullptr;
};

// The labels start empty; the entry's component receives them through Show and the values through
// Offer.
EntryTop Top(Node* entry, const std::string& sprite, float top, float priceWidth) {
    EntryTop t;
    t.icon = UI::Picture(UI::Box(entry, "Icon", {0, 0.5f}, {16, 0}, {kIcon, kIcon}), sprite);
    t.name = UI::Line(UI::Box(entry, "Name", {0, 1}, {kTextX, -top}, {170, 38}), "", palette::kBodySize,
                      palette::kText, TextAlignment::MiddleLeft);
    t.price = UI::Line(UI::Box(entry, "Price", {1, 1}, {-16, -top}, {priceWidth, 38}), "", palette::kBodySize,
                       palette::kPrice, TextAlignment::MiddleRight);
    return t;
}

ShopItem* GoodsEntry(Node* list, const DurableItemData& d, const ItemsContent& c, BuyConfirmation* buy) {
    Node* entry = UI::ListCard(list, "Item_" + d.key, ShopPage::kGoodsHeight).node;
    const EntryTop top = Top(entry, d.sprite, 14, 120);
    auto* detail = UI::Text(UI::Place(entry, "Detail", Spot::Across({kTextX, -56}, 64, 16)), "", palette::kSmallSize,
                            palette::kText, false, TextAlignment::TopLeft);
    Node* owned = UI::Badge(entry, "Owned", "已拥有", Spot::At({1, 0}, {-14, 12}, {96, 32}), palette::kEnergy);
    // Hidden at first; Own hands the badge to the entry along with the item's id.
    owned->SetActive(false);

    auto* e = entry->AddComponent<ShopItem>();
    e->Show(c, buy, top.icon, top.name, top.price);
    // The offer is a set of four changes with money first, so a price of 30 goes in as -30 and the
    // other three stay at zero. Food passes its whole `change` instead.
    e->Offer(d.name, d.minutes, {-d.price, 0.0f, 0.0f, 0.0f});  // the price is what it costs
    e->Detail(d.detail, detail);
    e->Own(d.id, owned);
    return e;
}

// One effect of a delivery, in the `column`-th place of the row under its name.
engine::Label* Effect(Node* entry, const char* name, const char* caption, int column) {
    // Columns 0, 1 and 2 start at 112, 190 and 268: each is 70 wide with 8 between.
    constexpr float width = 70.0f;
    return UI::EffectColumn(entry, name, caption,
                            Spot::At({0, 0}, {kTextX + static_cast<float>(column) * (width + 8), 12}, {width, 56}));
}

FoodItem* FoodEntry(Node* list, const FoodData& d, const ItemsContent& c, BuyConfirmation* buy) {
    Node* entry = UI::ListCard(list, "Food_" + d.key, ShopPage::kFoodHeight).node;
    const EntryTop top = Top(entry, d.sprite, 12, 110);
    auto* hot = Effect(entry, "HotMark", "体温", 0);
    auto* energy = Effect(entry, "EnergyMark", "体力", 1);
    auto* water = Effect(entry, "WaterMark", "水分", 2);
    auto* time = UI::Line(UI::Box(entry, "Time", {1, 0}, {-16, 12}, {80, 64}), "", palette::kSmallSize, palette::kTime,
                          TextAlignment::BottomRight);

    auto* e = entry->AddComponent<FoodItem>();
    e->Show(c, buy, top.icon, top.name, top.price);
    e->Offer(d.name, d.minutes, d.change);
    e->Effects(hot, energy, water, time, d.verb);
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

    // Sets both lists and all four colours on each call, so the result does not depend on which
    // tab was chosen before. The six pointers must be filled first.
    void Choose(bool goodsOn) const {
        goodsList->SetActive(goodsOn);
        foodList->SetActive(!goodsOn);
        goods->color = goodsOn ? palette::kAccent : engine::Color::White();
        food->color = goodsOn ? engine::Color::White() : palette::kAccent;
        goodsText->color = goodsOn ? palette::kTextOnDark : palette::kText;
        foodText->color = goodsOn ? palette::kText : palette::kTextOnDark;
    }
};

// Hands the plate and the caption back through the out parameters so that Tabs can recolour them;
// the click is wired later, once both lists exist.
engine::Button* Tab(Node* page, const char* name, const char* caption, float x, engine::Image** image,
                    engine::Label** text) {
    const Card tab = UI::CardButton(UI::Box(page, name, {0, 1}, {x, -96}, {150, 56}), engine::Color::White(), 28.0f);
    *image = tab.back;
    *text = UI::Line(UI::Fill(tab.node, "Label"), caption, palette::kBodySize, palette::kText,
                     TextAlignment::MiddleCenter);
    return tab.button;
}

// The confirmation both lists share: the entry's picture, "要购买…吗？" and its delivery time.
BuyConfirmation* BuildSelectPanel(Node* page, StatusManager* sm, PlayerItemManager* pim) {
    ConfirmLook look;
    look.name = "SelectPanel";
    look.spot = Spot::At({0.5f, 0.5f}, {0, 40}, {380, 440});
    look.yesCaption = "购买";
    // Filled in by the callback below, so they are usable only after ConfirmPanel::Build has run
    // it.
    engine::Image* icon = nullptr;
    engine::Label* question = nullptr;
    engine::Label* time = nullptr;
    const ConfirmPanel panel = ConfirmPanel::Build(page, look, [&](Node* p) {
        icon = UI::Picture(UI::Box(p, "Icon", {0.5f, 1}, {0, -28}, {128, 128}), "");
        question = ConfirmPanel::Question(p, Spot::At({0.5f, 1}, {0, -172}, {332, 84}));
        UI::Caption(UI::Box(p, "TimeCaption", {0.5f, 1}, {-60, -270}, {120, 60}), "送达用时",
                    TextAlignment::MiddleRight);
        time = UI::Line(UI::Box(p, "Time", {0.5f, 1}, {50, -270}, {100, 60}), "", palette::kBodySize, palette::kTime,
                        TextAlignment::MiddleLeft);
    });

    // The panel's controller plays the opening and closing sounds itself.
    auto* select = TradePanel::On<BuyConfirmation>(panel, sm, pim);
    select->Show(icon, question, time);
    return select;
}

}  // namespace

void ShopPage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    const PhonePage page = PhonePages::MakePage(parts.pages, "ShopPage", parts.currentUI, app.button);
    PhonePages::PageTitle(page.panel, "商店");
    // Stands in when the parts carry no item content. It is static because the entries are given a
    // reference to it, and a local would be gone once Build returns.
    static const ItemsContent none;
    const ItemsContent& content = parts.itemsContent ? *parts.itemsContent : none;

    // Shared by the two click handlers, whose copies keep it alive after Build returns.
    auto tabs = std::make_shared<Tabs>();
    engine::Button* goodsTab = Tab(page.panel, "GoodsTab", "好物", 32, &tabs->goods, &tabs->goodsText);
    engine::Button* foodTab = Tab(page.panel, "FoodTab", "外卖", 32 + 150 + 16, &tabs->food, &tabs->foodText);
    Node* goods = UI::ScrollList(page.panel, "Goods", UI::kListTop, PhonePages::kMargin);
    Node* food = UI::ScrollList(page.panel, "Food", UI::kListTop, PhonePages::kMargin);
    // ScrollList returns the content node that entries go into; hiding a list means switching off
    // the view around it, which is the content's parent.
    tabs->goodsList = goods->parent();
    tabs->foodList = food->parent();

    // The panel comes last so it covers the lists.
    BuyConfirmation* select = BuildSelectPanel(page.panel, parts.statues, parts.items);
    for (const DurableItemData& d : content.items) {
        ShopItem* entry = GoodsEntry(goods, d, content, select);
        // An item the registry does not know, or a missing registry, leaves the entry unlinked but
        // still on the list.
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
    // Called directly and not through the tab's click, so the page starts on the goods list
    // without playing the sound.
    tabs->Choose(true);
}

const Subsystem ShopPage::kEntry{.name = "shop", .app = {"ShopButton", "app_shop", "商店", &ShopPage::Build}};

}  // namespace game
