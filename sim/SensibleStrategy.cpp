#include "sim/SensibleStrategy.h"

namespace sim {

template <class Score>
const SimCard* SensibleStrategy::BestHere(const SimView& v, Score score) const {
    const SimCard* best = nullptr;
    float bestScore = 0.0f;
    for (const std::string& id : v.UsableHere()) {
        const SimCard* c = v.city.Find(id);
        if (!c || RecentlyRefused(id, v.now)) continue;
        const float s = score(*c);
        if (s > bestScore) {
            best = c;
            bestScore = s;
        }
    }
    return best;
}

template <class Score>
const SimCard* SensibleStrategy::BestAnywhere(const SimView& v, Score score) const {
    const SimCard* best = nullptr;
    float bestScore = 0.0f;
    for (const SimCard& c : v.city.cards) {
        if (RecentlyRefused(c.id, v.now)) continue;
        const float s = score(c);
        if (s > bestScore) {
            best = &c;
            bestScore = s;
        }
    }
    return best;
}

bool SensibleStrategy::Fit(const SimView& v, const SimCard& job) const {
    // Enough left after the shift that no warning fires and nothing runs out.
    return v.energy + job.energy > 30.0f && v.water + job.water > 30.0f && v.hotness + job.hotness < 32.0f;
}

SimMove SensibleStrategy::Next(const SimView& v, std::mt19937&) {
    const bool lateEvening = v.hour >= 22 || v.hour < 5;
    // Bed by ten, at home.
    if (lateEvening || v.bedtime - v.now < 9 * 60) {
        if (v.place != v.city.home) return SimMove::Go(v.city.home);
        if (v.water < 60.0f && v.CanUse("HomeHotWater")) return SimMove::Card("HomeHotWater");
        if (v.CanUse("HomeSleep") && !RecentlyRefused("HomeSleep", v.now)) return SimMove::Card("HomeSleep");
        return SimMove::Wait(20);
    }
    // Thirst: the drink here that gives the most water for the money, else home's kettle.
    if (v.water < 45.0f) {
        const auto drink = [&](const SimCard& c) {
            return c.water >= 10.0f && c.money <= v.money - 20.0f ? c.water / (1.0f + std::max(0.0f, c.money)) : 0.0f;
        };
        if (const SimCard* c = BestHere(v, drink)) return SimMove::Card(c->id);
        if (v.place != v.city.home) return SimMove::Go(v.city.home);
    }
    // Hunger: a meal here or at the nearest kitchen, if the wallet allows.
    if (v.energy < 40.0f) {
        const auto meal = [&](const SimCard& c) {
            return !c.sleep && !c.IsWork() && c.energy >= 15.0f && c.money <= v.money - 30.0f
                       ? c.energy / (5.0f + std::max(0.0f, c.money))
                       : 0.0f;
        };
        if (const SimCard* c = BestHere(v, meal)) return SimMove::Card(c->id);
        if (const SimCard* c = BestAnywhere(v, meal); c && c->place != v.place) return SimMove::Go(c->place);
    }
    // Heat: cool down before the warning.
    if (v.hotness > 31.0f) {
        const auto cool = [&](const SimCard& c) {
            return c.hotness < 0.0f && c.money <= v.money - 30.0f ? -c.hotness / (1.0f + std::max(0.0f, c.money)) : 0.0f;
        };
        if (const SimCard* c = BestHere(v, cool)) return SimMove::Card(c->id);
        if (const SimCard* c = BestAnywhere(v, cool); c && c->place != v.place) return SimMove::Go(c->place);
    }
    // Work, when fit for it; the building site waits out the midday sun.
    const bool sunny = v.state.value("weatherToday", -1) == 0;
    const bool midday = v.hour >= 11 && v.hour < 15;
    const auto job = [&](const SimCard& c) {
        if (!c.IsWork() || c.minutes <= 0 || !Fit(v, c)) return 0.0f;
        if (sunny && midday && c.hotness >= 3.0f) return 0.0f;
        // A shift that would run into the bedtime is refused anyway.
        if (v.now + c.minutes + 60 > v.bedtime) return 0.0f;
        return c.Income() / static_cast<float>(c.minutes);
    };
    if (const SimCard* c = BestHere(v, job)) return SimMove::Card(c->id);
    if (const SimCard* c = BestAnywhere(v, job); c && c->place != v.place) return SimMove::Go(c->place);
    // Tired and nothing better to do: rest somewhere cool for free.
    const auto rest = [&](const SimCard& c) {
        return !c.sleep && !c.IsWork() && c.money <= 0.0f && c.energy > 0.0f && c.hotness <= 0.0f ? c.energy : 0.0f;
    };
    if (v.energy < 60.0f) {
        if (const SimCard* c = BestHere(v, rest)) return SimMove::Card(c->id);
    }
    return SimMove::Wait(20);
}

}  // namespace sim
