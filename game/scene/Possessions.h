// game/scene/Possessions.h — what money buys, built from content/items.json: the item
// registry, the owned items' shelf in the phone header, the place actions items unlock,
// the home levels and the rent. The shop and market apps (pages/ShopPage, MarketPage)
// link their entries and cells to the registry's items themselves.
//
// Two steps of the build phase:
//   BuildRegistry — right after the systems: the registry with one item per entry of the
//     content, so the app pages find the items and GameEnd (wired to it here) subscribes
//     to the air conditioner in its Awake;
//   Build — after the world: the shelf, the unlocked actions, the home levels and the rent
//     chat over the phone.
// A loaded game hands its item entries to PlayerItemManager::SettingItemsFromSave and its
// rent flag to RentCollector::RestoreIsPaidDebt, both before the scene begins.
#pragma once

namespace game {

struct Subsystem;

struct GameParts;

class Possessions {
public:
    // The registry, built right after the systems (the pages find their items in it).
    static const Subsystem kRegistryEntry;
    // The shelf, the unlocked actions, the home levels and the rent; the items and the
    // rent flag in the record; the `items` and rent members of the driver's state.
    static const Subsystem kEntry;

    static constexpr float kShelfIcon = 26.0f;

    static void BuildRegistry(GameParts& parts);
    static void Build(GameParts& parts);
};

}  // namespace game
