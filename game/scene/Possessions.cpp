/*
 * Turns the item content into live items, then ties each to what it affects: a picture in the
 * phone header, a place action, the ending, the home. BuildRegistry must run first, because Build,
 * the save hooks and the rules work on the registry it leaves in parts.items. Build also sets up
 * the home levels and the rent chat when the parts they need exist. Saving and restoring go
 * through parts.items and parts.rent, and each is skipped when it was not built.
 */
#include "game/scene/Possessions.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/FlowLayout.h"
#include "game/core/GameEnd.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/HomeLevels.h"
#include "game/possessions/PossessionEnding.h"
#include "game/possessions/RentCollector.h"
#include "game/scene/GameParts.h"
#include "game/scene/pages/RentChat.h"
#include "game/ui/UiFactory.h"
#include "game/world/PointNavigation.h"
#include "game/scene/Subsystem.h"
#include "game/possessions/PossessionsState.h"
#include "game/persistence/SaveDataReader.h"
#include "game/persistence/SaveData.h"

namespace game {

namespace {

using engine::Node;
using UI = UiFactory;

// Eight pictures and their gaps, left of the rent badge.
constexpr float kShelfWidth = 8 * Possessions::kShelfIcon + 7 * 3.0f;

// The row of owned items under the clock text: one small picture per item, hidden
// while the item is not owned; the flow closes the gaps.
Node* Shelf(Node* header) {
    // The width comes to 8 * 26 + 7 * 3 = 229 and the height to 26 + 4 = 30.
    Node* shelf = UI::Box(header, "Shelf", {0, 1}, {178, -154}, {kShelfWidth, Possessions::kShelfIcon + 4});
    auto* flow = shelf->AddComponent<engine::FlowLayout>();
    flow->spacing = {3.0f, 0.0f};
    return shelf;
}

}  // namespace

void Possessions::BuildRegistry(GameParts& parts) {
    Node* systems = parts.scene->Find("Systems");
    if (!systems) systems = parts.scene->CreateNode("Systems");
    parts.items = systems->AddComponent<PlayerItemManager>();
    parts.items->state = parts.state;
    // Without content the registry still exists but stays empty, and Build stops at its own
    // content check.
    if (!parts.itemsContent) return;
    // Never resized after this: the pages and the ending keep pointers to the items.
    parts.items->items.reserve(parts.itemsContent->items.size());
    for (const DurableItemData& d : parts.itemsContent->items) {
        Item item;
        item.SettingItem(d.id, d.type);
        item.name = d.name;
        parts.items->items.push_back(std::move(item));
    }
    // The ending hears of the air conditioner through the item's own change event.
    if (Item* airConditioner = parts.gameEnd ? parts.items->FindItem(GameEnd::kAirConditionerId) : nullptr) {
        // The hook keeps a pointer into the items vector, so it is made only after the loop has
        // filled it. Without a GameEnd or an item of that id there is no hook.
        auto* hook = parts.gameEnd->node->AddComponent<PossessionEnding>();
        hook->item = airConditioner;
        hook->gameEnd = parts.gameEnd;
    }
}

void Possessions::Build(GameParts& parts) {
    if (!parts.items || !parts.itemsContent) return;
    const ItemsContent& content = *parts.itemsContent;
    // Stands in when the caller gave no problem list, so the code below can report without
    // checking; its messages are dropped on return.
    std::vector<std::string> local;
    std::vector<std::string>& problems = parts.problems ? *parts.problems : local;

    Node* shelf = parts.header ? Shelf(parts.header) : nullptr;
    for (const DurableItemData& d : content.items) {
        Item* item = parts.items->FindItem(d.id);
        if (!item) continue;
        if (!d.action.empty()) {
            // An item whose card is not found keeps a null LAction and is reported, while the rest
            // of its setup goes on. An item with an empty action is not reported.
            item->LAction = parts.cards.Find(d.action);
            if (!item->LAction) {
                problems.push_back("items.json: items id " + std::to_string(d.id) + ": \"action\" \"" + d.action +
                                   "\" is not a card of actions.json; it unlocks nothing");
            }
        }
        if (shelf) {
            // Pictures are created in content order, owned or not, all at {0, 0}; the shelf's flow
            // spaces them. With no header there is no shelf, and PhoneImage is left as it was.
            item->PhoneImage = UI::Box(shelf, "Owned_" + d.key, {0, 1}, {0, 0}, {kShelfIcon, kShelfIcon});
            UI::Picture(item->PhoneImage, d.sprite);
            item->PhoneImage->SetActive(false);
        }
    }

    // Home levels: the home's offsets on the map and the energy of its bed.
    PointNavigation* navigation = parts.travel.navigation;
    // Content without home levels is not an error: the block is skipped without a message.
    if (navigation && !content.homeLevels.empty()) {
        const std::vector<WayPoint>& points = navigation->wayPoints;
        const auto home = std::find_if(points.begin(), points.end(),
                                       [&](const WayPoint& p) { return p.id == content.homePlace; });
        LocationAction* bed = parts.cards.Find(content.sleepAction);
        // Both the place and the bed's card are required, and one message covers either missing.
        // The HomeLevels node is created only in the other branch, so a failed lookup leaves no
        // half-wired component.
        if (home == points.end() || !bed) {
            problems.push_back("items.json: home: no place \"" + content.homePlace + "\" with the card \"" +
                               content.sleepAction + "\"; no home upgrades");
        } else {
            parts.home = parts.scene->CreateNode("HomeLevels")->AddComponent<HomeLevels>();
            parts.home->pim = parts.items;
            parts.home->pn = navigation;
            // This is the place's index in wayPoints, not its id: a home that stands third gives
            // 2. Reordering the way points after this would make it name another place.
            parts.home->homeId = static_cast<int>(home - points.begin());
            parts.home->sleepAction = bed;
            parts.home->homeHotnessLevel = content.homeLevels;
            parts.home->maxlevel = 0;
        }
    }

    // Without a phone parts.rent is not set here, which is why the save and restore hooks test it.
    if (parts.phone) parts.rent = RentChat::Build(parts, content.rent);
}

namespace {

void SavePossessions(const GameParts& parts, SaveData& d) {
    if (parts.items) d.itemsSaveList = parts.items->GetSaveDataList();
    if (parts.rent) d.isPaidDebt = parts.rent->IsPaidDebt();
}

// Fills items that are already registered, so it has to follow BuildRegistry. The problem list is
// unnamed because nothing is reported from here.
void RestorePossessions(GameParts& parts, const SaveData& r, std::vector<std::string>&) {
    if (parts.items) parts.items->SettingItemsFromSave(r.itemsSaveList);
    if (parts.rent) parts.rent->RestoreIsPaidDebt(r.isPaidDebt);
}

// Adds the id of every registered item to the rules, after any ids already in the list.
void PossessionsRules(const GameParts& parts, SaveContentRules& rules) {
    if (!parts.items) return;
    for (const Item& item : parts.items->items) rules.itemIds.push_back(item.id);
}

}  // namespace

const Subsystem Possessions::kRegistryEntry{.name = "item registry", .build = &Possessions::BuildRegistry};

// The keys name the two fields SavePossessions writes; a new saved field needs its key here as
// well as its lines in the save and restore hooks.
const Subsystem Possessions::kEntry{
    .name = "possessions",
    .build = &Possessions::Build,
    .keys = {"itemsSaveList", "isPaidDebt"},
    .save = &SavePossessions,
    .restore = &RestorePossessions,
    .rules = &PossessionsRules,
    .state = &PossessionsState,
};

}  // namespace game
