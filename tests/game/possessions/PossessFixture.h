// tests/game/possessions/PossessFixture.h — a status manager, a feed and a sound player,
// with items, shop entries, market cells and the listing panel wired by hand the way the
// shop and market pages wire them.
//
// The weather is flattened as in the action fixture: a constant 18 degrees, the body at
// rest, water losing 2 an hour. A pass runs at 75 game minutes per real second.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/feedback/MessageManager.h"
#include "game/possessions/TagButton.h"
#include "game/possessions/FoodItem.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/BuyConfirmation.h"
#include "game/possessions/SellController.h"
#include "game/possessions/ShopItem.h"
#include "game/possessions/UsedItem.h"
#include "game/state/GameState.h"
#include "tests/game/core/TestSound.h"
#include "tests/game/world/LocationActionFixture.h"

namespace game_test {

// Icon numbers the tests expect in notices. A refused food order can carry either of two: the body
// check posts kFoodIcon, the money check kShopIcon.
inline constexpr int kShopIcon = 0;
inline constexpr int kMarketIcon = 1;
inline constexpr int kFoodIcon = 3;

// One hand-built world per test. The constructor only wires nodes and components; a test then adds
// items before the entries and cells that refer to them, calls Begin, and from there moves the
// clock with Frames or RunPass. The managers and panels hold pointers to each other and into this
// object, so it must stay where it was built and not be copied or moved.
struct PossessScene {
    // Members are destroyed in reverse order, so the scene goes before the sound player and the
    // state that were wired into it.
    TestSound sound;
    game::GameState state;  // outlives the scene, as the scene's own does
    engine::Scene scene;
    game::MessageManager* feed = nullptr;
    game::StatusManager* sm = nullptr;
    game::PlayerItemManager* pim = nullptr;
    game::BuyConfirmation* buy = nullptr;
    game::SellController* sell = nullptr;
    engine::Node* shop = nullptr;
    engine::Node* market = nullptr;

    // The fixed default seed keeps what the scene draws at random the same from run to run.
    explicit PossessScene(std::uint32_t seed = 1) : scene("Test", nullptr, seed) {
        sound.Attach(scene, {"CantTip", "Ok", "Spend_Money", "Earn_Money", "Eat", "Drink", "EnterB", "Quit",
                             "LabelChose", "LabelNotChose", "ReceiveMessage", "SendMessage"});
        feed = scene.CreateNode("Feed")->AddComponent<game::MessageManager>();
        sm = scene.CreateNode("Statue")->AddComponent<game::StatusManager>();
        sm->state = &state;
        sm->TimeMulti = 15.0f;
        sm->BasicHotness = 18.0f;
        sm->Body().hotVelocity = 0.0f;
        // The listener works through its reference: 12 comes off the upper end, which keeps the
        // temperature at BasicHotness.
        sm->TemperatureBasicMaxEvent.Add([](float&, float& plusMax) { plusMax -= 12.0f; });
        pim = scene.CreateNode("Items")->AddComponent<game::PlayerItemManager>();
        pim->state = &state;

        shop = scene.CreateNode("Shop");
        engine::Node* panel = shop->CreateChild("SelectPanel");
        buy = game::TradePanel::On<game::BuyConfirmation>({panel, panel->AddComponent<engine::CanvasGroup>()}, sm, pim);
        // The last two arguments are both labels, so swapping them would still compile and put the
        // question where the time belongs. Function arguments have no fixed order of evaluation,
        // so the three children may be created in any order.
        buy->Show(panel->CreateChild("Icon")->AddComponent<engine::Image>(),
                  panel->CreateChild("Question")->AddComponent<engine::Label>(),
                  panel->CreateChild("Time")->AddComponent<engine::Label>());

        market = scene.CreateNode("Market");
        engine::Node* sellPanel = market->CreateChild("SellPanel");
        sell = game::TradePanel::On<game::SellController>({sellPanel, sellPanel->AddComponent<engine::CanvasGroup>()},
                                                          sm, pim);
        sell->titleText = sellPanel->CreateChild("Title")->AddComponent<engine::Label>();
        sell->flowTransForm = sellPanel->CreateChild("Tags");
        // Builds one tag under the parent it is given. It captures nothing, so it can run long
        // after the constructor has returned. TagButton goes on last, when the image, the label
        // child and the button already exist.
        sell->titlesPrefab = [](engine::Node* parent) {
            engine::Node* tag = parent->CreateChild("Tag");
            tag->AddComponent<engine::Image>();
            tag->CreateChild("Label")->AddComponent<engine::Label>();
            tag->AddComponent<engine::Button>();
            tag->AddComponent<game::TagButton>();
            return tag;
        };
        sell->itemTitles = {"九成新", "急出", "自提"};
    }

    // An item in the registry; the scene must not have begun.
    game::Item& AddItem(int id, const std::string& name, game::ItemType type = game::ItemType::unpossessed) {
        game::Item item;
        item.SettingItem(id, type);
        item.name = name;
        pim->items.push_back(std::move(item));
        // The tests here drop this reference and find the item again by its id, which holds
        // however the container grows.
        return pim->items.back();
    }

    // The durable entry of item id: its name, price and purchase minutes.
    game::ShopItem* AddShopItem(int id, const std::string& name, float price, int minutes = 30) {
        engine::Node* e = shop->CreateChild("Item_" + name);
        e->AddComponent<engine::Image>();
        e->AddComponent<engine::Button>();
        auto* entry = e->AddComponent<game::ShopItem>();
        entry->id = id;
        entry->itemName = name;
        // Money is the first of the four statuses and is kept as a change: a price of 129 becomes
        // -129, and a price of -5 becomes +5, a purchase that pays the buyer.
        entry->fourStatuses = {-price, 0.0f, 0.0f, 0.0f};  // the price is its cost
        entry->timeMinutes = minutes;
        entry->buy = buy;
        entry->priceUI = e->CreateChild("Price")->AddComponent<engine::Label>();
        entry->priceUI->color = kPriceColor;
        entry->nameUI = e->CreateChild("Name")->AddComponent<engine::Label>();
        entry->nameUI->color = kTimeColor;
        entry->detailUI = e->CreateChild("Detail")->AddComponent<engine::Label>();
        // The link is made only if the item is already registered, so AddItem has to come first.
        // An id without an item is accepted and leaves the entry unlinked, which is enough for
        // testing its texts.
        if (game::Item* item = pim->FindItem(id)) item->shopItem = entry;
        return entry;
    }

    // Food has no id and no registry item. The change is taken as it stands, in the order money,
    // heat, energy, water, so the caller writes the cost with its minus sign: {-18, 0, 40, 0}
    // costs 18 and gives 40 energy.
    game::FoodItem* AddFood(const std::string& name, game::FourStatuses change, int minutes, std::string verb = "吃") {
        engine::Node* e = shop->CreateChild("Food_" + name);
        e->AddComponent<engine::Image>();
        e->AddComponent<engine::Button>();
        auto* entry = e->AddComponent<game::FoodItem>();
        entry->itemName = name;
        entry->fourStatuses = change;
        entry->timeMinutes = minutes;
        entry->EatVerb = std::move(verb);
        entry->buy = buy;
        const auto label = [e](const char* n) { return e->CreateChild(n)->AddComponent<engine::Label>(); };
        entry->priceUI = label("Price");
        entry->priceUI->color = kPriceColor;
        entry->nameUI = label("Name");
        entry->nameUI->color = kTimeColor;
        entry->hotUI = label("Hot");
        entry->energyUI = label("Energy");
        entry->waterUI = label("Water");
        entry->timeUI = label("Time");
        return entry;
    }

    // The market cell of item id, with the parts the cell looks for.
    game::UsedItem* AddCell(int id, const std::string& name, float low, float high, int hours,
                            std::vector<std::string> tags = {}) {
        engine::Node* c = market->CreateChild("Cell_" + name);
        c->AddComponent<engine::Image>();
        c->AddComponent<engine::Button>();
        engine::Node* icon = c->CreateChild("Icon");
        // Unlike the labels of a shop entry, these are not handed over through fields, so their
        // names and their place under the icon have to match what the cell looks up. The two price
        // labels sit on the cell itself.
        for (const char* part : {"Name", "OnSelling", "Sold", "SellText"}) {
            icon->CreateChild(part)->AddComponent<engine::Label>();
        }
        c->CreateChild("LowPriceText")->AddComponent<engine::Label>()->color = kPriceColor;
        c->CreateChild("HighPriceText")->AddComponent<engine::Label>();
        auto* cell = c->AddComponent<game::UsedItem>();
        cell->itemId = id;
        cell->itemName = name;
        cell->icon = icon;
        // A listing draws its price between low and high, and its sale falls between half and all
        // of the hours: with 6 hours, 3 to 6 hours after it was listed.
        cell->lowPrice = low;
        cell->highPrice = high;
        cell->standardSellHours = hours;
        cell->gridCell = c;
        cell->titlesList = std::move(tags);
        cell->sellController = sell;
        if (game::Item* item = pim->FindItem(id)) item->usedItem = cell;
        return cell;
    }

    // Call it once everything is added. The tick of zero seconds lets the first frame run without
    // moving time, and the notices and sounds of the start are thrown away so that a test sees
    // only what it causes.
    void Begin() {
        scene.Begin();
        scene.Tick(0.0f);
        TakeNotices();
        sound.Played();
    }

    // With the default step five frames make half a second, which the tests use to let a panel
    // finish opening or closing.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
    // Ticks at least once, then until the pass is over: at 7.5 game minutes a frame, 60 minutes
    // take 8 frames. The guard stops after 100000 frames, so a pass that never ends cannot hang
    // the test.
    void RunPass(float dt = 0.1f) {
        int guard = 0;
        do {
            scene.Tick(dt);
        } while (sm->IsTimeAtPassing && ++guard < 100000);
    }
    // The whole clock in minutes, days included, so a difference of two readings holds across
    // midnight.
    int Minutes() const { return sm->NowTime().TransToMinutes(); }

    // Reading empties the feed: the next call returns only what was posted since, and a bare call
    // serves to discard.
    std::vector<Notice> TakeNotices() {
        std::vector<Notice> out;
        for (const auto& m : feed->TakePosted()) out.push_back({m.icon, m.text, m.time});
        return out;
    }
    std::vector<std::string> Played() { return sound.Played(); }
};

}  // namespace game_test
