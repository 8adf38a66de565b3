/*
 * Subscribes to one item's change event in Awake, unsubscribes in OnDestroy, and passes the item's
 * id to the ending on a change that reports it owned.
 */
#include "game/possessions/PossessionEnding.h"

#include "game/core/GameEnd.h"
#include "game/possessions/Item.h"

namespace game {

void PossessionEnding::Awake() {
    if (item) item->OnChangeEvent.Add(this, &PossessionEnding::OnItemChanged);
}

void PossessionEnding::OnDestroy() {
    if (item) item->OnChangeEvent.Remove(this, &PossessionEnding::OnItemChanged);
}

void PossessionEnding::OnItemChanged(const PossessionChange& change) {
    if (gameEnd && change.Owned()) gameEnd->OnGetAirConditioner(change.id);
}

}  // namespace game
