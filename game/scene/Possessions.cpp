#include "game/scene/Possessions.h"

#include <algorithm>

#include "engine/core/DataFiles.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/FlowLayout.h"
#include "game/core/GameEnd.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/PlayerItemManagerExtension.h"
#include "game/possessions/WeekDebtController.h"
#include "game/scene/ActionCards.h"
#include "game/scene/UiFactory.h"
#include "game/scene/pages/RentChat.h"
#include "game/world/PointNavigation.h"

namespace game {

namespace {

using engine::Node;
using UI = UiFactory;

// The row of owned items under the clock text: one small picture per item, hidden
// while the item is not owned.
Node* Shelf(Node* header) {
    if (!header) return nullptr;
    Node* shelf = UI::Box(header, "Shelf", {0, 1}, {178, -154}, {264, Possessions::kShelfIcon + 4});
    auto* flow = shelf->AddComponent<engine::FlowLayout>();
    flow->spacing = {3.0f, 0.0f};
    return shelf;
}

}  // namespace

PossessionsBuilt Possessions::Build(engine::Scene& scene, const PossessionsSetup& setup) {
    PossessionsBuilt built;
    std::vector<std::string> local;
    std::vector<std::string>& problems = setup.problems ? *setup.problems : local;
    const std::string dir = setup.contentDir.empty() ? engine::DataFiles::Folder("content") : setup.contentDir;
    ItemsContent content = ItemsContent::Load(dir, problems);
    if (setup.cards) content.CheckActions(setup.cards->ids, problems);

    built.items = scene.CreateNode("Items")->AddComponent<PlayerItemManager>();
    if (setup.gameEnd) setup.gameEnd->playerItemManager = built.items;
    if (!setup.screen) return built;

    built.shop = ShopPage::Build(setup.screen, setup.currentUI, content, setup.statueManager, built.items);
    built.market = MarketPage::Build(setup.screen, setup.currentUI, content, setup.statueManager, built.items);

    Node* header = setup.screen->FindChild("Header");
    Node* shelf = Shelf(header);
    built.items->items.reserve(content.items.size());
    for (std::size_t i = 0; i < content.items.size(); ++i) {
        const DurableItemData& d = content.items[i];
        Item item;
        item.SettingItem(d.id, d.type);
        item.name = d.name;
        item.shopItem = built.shop.shopItems[i];
        item.usedItem = built.market.cells[i];
        item.LAction = setup.cards && !d.action.empty() ? setup.cards->Find(d.action) : nullptr;
        if (shelf) {
            item.PhoneImage = UI::Box(shelf, "Owned_" + d.key, {0, 1}, {0, 0}, {kShelfIcon, kShelfIcon});
            UI::Picture(item.PhoneImage, d.sprite);
            item.PhoneImage->SetActive(false);
        }
        built.items->items.push_back(std::move(item));
    }

    // Home levels: the home's offsets on the map and the energy of its bed.
    if (setup.pointNavigation && !content.homeLevels.empty()) {
        const std::vector<WayPoint>& points = setup.pointNavigation->wayPoints;
        const auto home = std::find_if(points.begin(), points.end(),
                                       [&](const WayPoint& p) { return p.id == content.homePlace; });
        LocationAction* bed = setup.cards ? setup.cards->Find(content.sleepAction) : nullptr;
        if (home == points.end() || !bed) {
            problems.push_back("items.json: home: no place \"" + content.homePlace + "\" with the card \"" +
                               content.sleepAction + "\"; no home upgrades");
        } else {
            built.home = scene.CreateNode("HomeLevels")->AddComponent<PlayerItemManagerExtension>();
            built.home->pim = built.items;
            built.home->pn = setup.pointNavigation;
            built.home->homeId = static_cast<int>(home - points.begin());
            built.home->sleepAction = bed;
            built.home->homeHotnessLevel = content.homeLevels;
            built.home->maxlevel = 0;
        }
    }

    if (setup.phone) built.rent = RentChat::Build(scene, setup.phone, header, content.rent, setup.statueManager);
    return built;
}

}  // namespace game
