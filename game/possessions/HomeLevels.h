// game/possessions/HomeLevels.h — home upgrades.
//
// The home stands at the highest level whose item is owned. Moving between levels shifts
// the home's temperature offsets and the home sleep's energy by the difference between
// the two levels, so whatever the map and the card were configured with stays the base:
// the configured numbers belong to the configured `maxlevel`. Gains and losses arrive
// only through the items' change events, whose fact says whether the item is owned now;
// they repeat freely (listing an owned item is another owned change), and a repeat
// changes nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/possessions/HomeLevel.h"
#include "game/state/PossessionChange.h"

namespace game {

class LocationAction;
class PlayerItemManager;
class PointNavigation;

class HomeLevels final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    PlayerItemManager* pim = nullptr;
    PointNavigation* pn = nullptr;
    int homeId = 0;  // the home's position in pn->wayPoints
    LocationAction* sleepAction = nullptr;
    std::vector<HomeLevel> homeHotnessLevel;  // level 0 first
    // The level the configured numbers belong to, a new game's. From Awake on the live
    // level is the game state's (Belongings::homeLevel), reached through the registry,
    // which the home requires: without one it stays at this level and changes nothing.
    int maxlevel = 0;

    // Subscribes to the events of every item that gives a level (before the scene starts,
    // so the registry's start-of-game check reaches it).
    void Awake() override;
    void OnDestroy() override;

    // One item's change: owned now raises the home to its level, not owned takes it away.
    void OnItemChanged(const PossessionChange& change);
    void GetNewItem(int id);
    void LoseItem(int id);
    void UpLevel(int newLevel);
    // The home's level now.
    int Level() const;

};

}  // namespace game
