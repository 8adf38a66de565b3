#include "sim/CarelessStrategy.h"

#include "sim/SensibleStrategy.h"

namespace sim {

SimMove CarelessStrategy::Next(const SimView& v, std::mt19937&) {
    // The best pay an hour among the jobs on offer here, then anywhere.
    const SimCard* bestHere = nullptr;
    for (const std::string& id : v.UsableHere()) {
        const SimCard* c = v.city.Find(id);
        if (!c || !c->IsWork() || RecentlyRefused(id, v.now)) continue;
        if (!bestHere || c->Income() / c->minutes > bestHere->Income() / bestHere->minutes) bestHere = c;
    }
    if (bestHere) return SimMove::Card(bestHere->id);
    const SimCard* best = nullptr;
    for (const SimCard& c : v.city.cards) {
        if (!c.IsWork() || c.minutes <= 0 || RecentlyRefused(c.id, v.now) || c.place == v.place) continue;
        if (!best || c.Income() / c.minutes > best->Income() / best->minutes) best = &c;
    }
    // On foot, or by taxi where no footpath leads (the building site pays best).
    if (best) return SensibleStrategy::GoFor(v, best->place);
    return SimMove::Wait(30);
}

}  // namespace sim
