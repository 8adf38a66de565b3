#include "sim/RepeatStrategy.h"

namespace sim {

SimMove RepeatStrategy::Next(const SimView& v, std::mt19937&) {
    if (v.hour >= 22 || v.hour < 5 || v.bedtime - v.now < 9 * 60) {
        if (v.place != v.city.home) return SimMove::Go(v.city.home);
        if (v.CanUse("HomeSleep") && !RecentlyRefused("HomeSleep", v.now)) return SimMove::Card("HomeSleep");
        return SimMove::Wait(20);
    }
    const SimCard* card = v.city.Find(cardId_);
    if (!card) return SimMove::Wait(60);
    if (v.place != card->place) return SimMove::Go(card->place);
    if (v.CanUse(cardId_) && !RecentlyRefused(cardId_, v.now)) return SimMove::Card(cardId_);
    return SimMove::Wait(20);
}

}  // namespace sim
