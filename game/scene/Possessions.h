// game/scene/Possessions.h — builds what money buys: the item registry and its items,
// the shop and market apps, the owned items' shelf in the phone header, the home levels
// and the rent, all from content/items.json, and wires them to the rest of the scene.
//
// The item registry must be built (and handed to GameEnd) before the scene begins, so the
// air-conditioner ending and the home levels subscribe to the items in their Awake and
// hear the registry's start-of-game check. A loaded game hands its item entries to
// PlayerItemManager::SettingItemsFromSave and its rent flag to
// WeekDebtController::RestoreIsPaidDebt, both before the scene begins.
#pragma once

#include <string>
#include <vector>

#include "game/scene/pages/MarketPage.h"
#include "game/scene/pages/ShopPage.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class CurrentUI;
class GameEnd;
class PlayerItemManager;
class PlayerItemManagerExtension;
class PointNavigation;
class StatueManager;
class WeekDebtController;
struct ActionCardsBuilt;

struct PossessionsSetup {
    engine::Node* screen = nullptr;  // Phone/Screen
    engine::Node* phone = nullptr;   // the phone's canvas
    CurrentUI* currentUI = nullptr;
    StatueManager* statueManager = nullptr;
    GameEnd* gameEnd = nullptr;
    PointNavigation* pointNavigation = nullptr;
    const ActionCardsBuilt* cards = nullptr;
    std::string contentDir;                    // empty: the shipped content folder
    std::vector<std::string>* problems = nullptr;
};

struct PossessionsBuilt {
    PlayerItemManager* items = nullptr;
    PlayerItemManagerExtension* home = nullptr;
    WeekDebtController* rent = nullptr;
    ShopPageBuilt shop;
    MarketPageBuilt market;
};

class Possessions {
public:
    static constexpr float kShelfIcon = 30.0f;

    static PossessionsBuilt Build(engine::Scene& scene, const PossessionsSetup& setup);
};

}  // namespace game
