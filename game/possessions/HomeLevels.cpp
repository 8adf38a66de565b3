/*
 * Keeps the home's level in step with the items the player owns. Awake subscribes to the items
 * named by the levels; a change event leads to GetNewItem or LoseItem, which update the IsHave
 * flags and pick a level, and UpLevel applies it to the map and the sleep action. The live level
 * sits in the registry's possessions, not in this component.
 */
#include "game/possessions/HomeLevels.h"

#include "game/possessions/PlayerItemManager.h"
#include "game/world/LocationAction.h"
#include "game/world/PointNavigation.h"

namespace game {

int HomeLevels::Level() const { return pim ? pim->Possessions().homeLevel : maxlevel; }

void HomeLevels::Awake() {
    if (!pim) return;
    // The map and the bed hold the configured level's numbers now.
    pim->Possessions().homeLevel = maxlevel;
    for (Item& item : pim->items) {
        for (const HomeLevel& level : homeHotnessLevel) {
            if (item.id != level.itemId) continue;
            item.OnChangeEvent.Add(this, &HomeLevels::OnItemChanged);
        }
    }
}

void HomeLevels::OnDestroy() {
    if (!pim) return;
    for (Item& item : pim->items) {
        for (const HomeLevel& level : homeHotnessLevel) {
            if (item.id != level.itemId) continue;
            item.OnChangeEvent.Remove(this, &HomeLevels::OnItemChanged);
        }
    }
}

void HomeLevels::OnItemChanged(const PossessionChange& change) {
    if (change.Owned()) {
        GetNewItem(change.id);
    } else {
        LoseItem(change.id);
    }
}

void HomeLevels::GetNewItem(int id) {
    for (std::size_t i = 0; i < homeHotnessLevel.size(); ++i) {
        if (homeHotnessLevel[i].itemId != id) continue;
        homeHotnessLevel[i].IsHave = true;
        // Gaining a lower level's item only sets its flag: with level 2 standing, the item of
        // level 1 changes nothing now but is the fallback if level 2 is lost.
        if (static_cast<int>(i) > Level()) UpLevel(static_cast<int>(i));
    }
}

void HomeLevels::LoseItem(int id) {
    // Level 0 needs no item, so it is the result when no flag is left. The loop goes upward, so
    // the last owned level found is the highest.
    int newLevel = 0;
    for (std::size_t i = 0; i < homeHotnessLevel.size(); ++i) {
        if (homeHotnessLevel[i].itemId == id) homeHotnessLevel[i].IsHave = false;
        if (homeHotnessLevel[i].IsHave) newLevel = static_cast<int>(i);
    }
    UpLevel(newLevel);
}

// Moves down as well as up. Example: with a max of 0 at level 0 and -4 at level 2, a
// PlusMaxHotness of 3 becomes -1 on the way up and 3 again on the way back. Moving to the current
// level adds zero.
void HomeLevels::UpLevel(int newLevel) {
    if (!pim) return;
    const int count = static_cast<int>(homeHotnessLevel.size());
    int& level = pim->Possessions().homeLevel;
    if (newLevel < 0 || newLevel >= count || level < 0 || level >= count) return;
    const HomeLevel& n = homeHotnessLevel[static_cast<std::size_t>(newLevel)];
    const HomeLevel& o = homeHotnessLevel[static_cast<std::size_t>(level)];
    if (pn && homeId >= 0 && homeId < static_cast<int>(pn->wayPoints.size())) {
        WayPoint& home = pn->wayPoints[static_cast<std::size_t>(homeId)];
        home.PlusMaxHotness += static_cast<float>(n.max - o.max);
        home.PlusBasicHotness += static_cast<float>(n.basic - o.basic);
    }
    if (sleepAction) {
        sleepAction->fourStatuses.Energy += static_cast<float>(n.energy - o.energy);
        sleepAction->SetProperty();
    }
    // Written last: level refers to the stored value, and the old level's numbers had to be picked
    // by it first.
    level = newLevel;
}

}  // namespace game
