/*
 * Takes the first move that applies: home, water below 55, sleep at night or below 25 energy
 * unless lately refused, else a wait of 30.
 */
#include "sim/IdleStrategy.h"

namespace sim {

SimMove IdleStrategy::Next(const SimView& v, std::mt19937&) {
    if (v.place != v.city.home) return SimMove::Go(v.city.home);
    if (v.water < 55.0f && v.CanUse("HomeHotWater")) return SimMove::Card("HomeHotWater");
    const bool night = v.hour >= 22 || v.hour < 5;
    if ((night || v.energy < 25.0f) && v.CanUse("HomeSleep") && !RecentlyRefused("HomeSleep", v.now)) {
        return SimMove::Card("HomeSleep");
    }
    return SimMove::Wait(30);
}

}  // namespace sim
