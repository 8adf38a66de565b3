#include "sim/SensibleStrategy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/StatusManager.h"

namespace sim {

namespace {

constexpr int kDay = 24 * 60;
constexpr int kBedMinute = 21 * 60 + 30;  // in bed at home by half past nine
constexpr float kThirsty = 50.0f;     // drinks below this water
constexpr float kHungry = 45.0f;      // eats below this energy
constexpr float kHot = 31.0f;         // cools off above this body temperature
constexpr float kBodyTooHot = 33.0f;  // no shift that heats the body past this (the warning: 34)
constexpr float kAfterShift = 25.0f;  // energy and water left at the end of a shift
constexpr float kRent = 500.0f;
constexpr float kReserve = 40.0f;     // kept back when the air conditioner is bought
constexpr float kComfortReserve = 300.0f;
constexpr int kLastComfortDay = 20;   // later, comfort no longer pays back in the month
// Comfort that pays back within the month: the shower cools for free at home (a bath
// costs ¥15), the fan and then the air cooler make the attic's nights cooler and the
// sleep longer-lasting (fewer drinks and meals, less heat to walk out into).
constexpr std::array<const char*, 3> kComfort{"Shower", "Fan", "AirCooler"};
constexpr int kAirConditionerId = 7;
// A trip takes a little longer than its road minutes: the taps, the arrival's panel.
constexpr int kTripOverhead = 15;

int Minutes(const nlohmann::json& t) {
    if (!t.is_object()) return 0;
    return (t.value("days", 0) * 24 + t.value("hours", 0)) * 60 + t.value("minutes", 0);
}

int WeatherOn(const SimView& v, int day) {
    if (v.state.contains("weatherList") && v.state["weatherList"].is_array() && day >= 0 &&
        day < static_cast<int>(v.state["weatherList"].size()) && v.state["weatherList"][static_cast<std::size_t>(day)].is_number()) {
        return v.state["weatherList"][static_cast<std::size_t>(day)].get<int>();
    }
    return v.state.value("weatherToday", 0);
}

// Ten at night today, or the compulsory bedtime if that comes first (a short margin
// before it).
int BedAt(const SimView& v) { return std::min(v.day * kDay + kBedMinute, v.bedtime - 20); }

}  // namespace

bool SensibleStrategy::Owned(const SimView& v, int id) const {
    if (!v.state.contains("items") || !v.state["items"].is_array()) return false;
    for (const auto& item : v.state["items"]) {
        if (item.value("id", -1) != id) continue;
        const int type = item.value("type", 0);
        return type == 1 || type == 2;
    }
    return false;
}

bool SensibleStrategy::Unlocked(const SimView& v, const SimCard& c) const {
    if (!c.locked) return true;
    for (const SimGood& g : v.city.goods) {
        if (g.action == c.id && Owned(v, g.id)) return true;
    }
    // The staff lounge: seen on the card list once it has opened.
    if (v.place != c.place || !v.state.contains("cards")) return false;
    for (const auto& card : v.state["cards"]) {
        const std::string path = card.value("path", std::string());
        if (path.size() >= c.id.size() && path.compare(path.size() - c.id.size(), c.id.size(), c.id) == 0) return true;
    }
    return false;
}

float SensibleStrategy::Spendable(const SimView& v) const {
    return v.money - (v.state.value("isPaidDebt", false) ? 0.0f : kRent);
}

int SensibleStrategy::ReadyAt(const SimView& v, const SimCard& c) const {
    if (v.place == c.place && v.state.contains("cards")) {
        for (const auto& card : v.state["cards"]) {
            const std::string path = card.value("path", std::string());
            if (path.size() >= c.id.size() + 6 && path.compare(path.size() - c.id.size() - 6, c.id.size() + 6, "/Card_" + c.id) == 0) {
                return card.contains("nextUseTime") ? Minutes(card["nextUseTime"]) : 0;
            }
        }
    }
    const auto it = lastStart_.find(c.id);
    return it == lastStart_.end() ? 0 : it->second + c.cooldown;
}

SimMove SensibleStrategy::UseCard(const SimView& v, const std::string& id) {
    lastStart_[id] = v.now;
    return SimMove::Card(id);
}

void SensibleStrategy::Refused(const SimMove& move, const SimView& view) {
    Strategy::Refused(move, view);
    if (move.kind == SimMove::Kind::Card) lastStart_.erase(move.target);
    if (move.kind == SimMove::Kind::Order || move.kind == SimMove::Kind::Buy) shopRefused_[move.target] = view.now + 60;
}

SimMove SensibleStrategy::GoFor(const SimView& v, const std::string& place) {
    if (v.city.TripMinutes(v.place, place, false) >= 0) return SimMove::Go(place);
    return SimMove::Ride(place);
}

SensibleStrategy::Body SensibleStrategy::Forecast(const SimView& v, const SimCard& c, const SimPlace& place, int start,
                                                  int end) const {
    Body b{v.hotness, v.energy, v.water, v.hotness};
    float velocity = 0.0f;
    constexpr int kStep = 10;
    const float hours = static_cast<float>(kStep) / 60.0f;
    const float steps = static_cast<float>(std::max(1, (end - start) / kStep));
    for (int t = v.now; t < end; t += kStep) {
        const bool working = t >= start;
        const float air = v.city.AirAt(t, WeatherOn(v, t / kDay), &place, working ? &c : nullptr);
        b.hotness = game::StatusManager::SmoothHotness(b.hotness, air, velocity, 2.0f, hours);
        if (working) {
            b.hotness += c.hotness / steps;
            b.energy += c.energy / steps;
            b.water += c.water / steps;
        }
        const float h = b.hotness;
        b.water -= hours * (h > 27.0f ? 2.0f * std::sqrt(h - 26.0f) : (h > 26.0f ? 0.0f : 2.0f));
        if (h > 30.0f) {
            b.energy -= hours * 3.0f * std::sqrt(h - 29.0f);
        } else if (h >= 25.0f) {
            b.energy -= hours;
        } else if (h > 20.0f) {
            b.energy += 2.0f * hours;
        }
        if (b.water < 30.0f) b.energy -= hours * 2.0f * std::sqrt(30.0f - std::max(0.0f, b.water));
        b.energy = std::min(b.energy, 100.0f);
        b.water = std::min(b.water, 100.0f);
        b.hottest = std::max(b.hottest, b.hotness);
    }
    return b;
}

SimMove SensibleStrategy::Evening(const SimView& v) {
    if (v.place != v.city.home) return GoFor(v, v.city.home);
    // A night in the attic dries the body out: drink up first.
    if (v.water < 75.0f && v.CanUse("HomeHotWater")) return UseCard(v, "HomeHotWater");
    if (v.energy < 30.0f) {
        const SimMove meal = Eat(v);
        if (meal.kind != SimMove::Kind::Wait) return meal;
    }
    if (v.CanUse("HomeSleep") && !RecentlyRefused("HomeSleep", v.now)) return UseCard(v, "HomeSleep");
    return SimMove::Wait(15);
}

SimMove SensibleStrategy::Drink(const SimView& v) {
    // A free cup here first (the kettle at home, the library's hot water).
    const SimCard* best = nullptr;
    for (const std::string& id : v.UsableHere()) {
        const SimCard* c = v.city.Find(id);
        if (!c || RecentlyRefused(id, v.now) || c->IsWork() || c->sleep || c->money > 0.0f || c->water < 10.0f) continue;
        if (!best || c->water > best->water) best = c;
    }
    if (best) return UseCard(v, best->id);
    // Else the cheapest water a delivery brings.
    const SimFood* drink = nullptr;
    for (const SimFood& f : v.city.foods) {
        const auto refused = shopRefused_.find(f.key);
        if (refused != shopRefused_.end() && refused->second > v.now) continue;
        if (f.water < 15.0f || f.price > v.money || f.price <= 0.0f) continue;
        if (!drink || f.water / f.price > drink->water / drink->price) drink = &f;
    }
    if (drink) return SimMove::Order(drink->key);
    if (v.place != v.city.home) return GoFor(v, v.city.home);
    return SimMove::Wait(15);
}

SimMove SensibleStrategy::Eat(const SimView& v) {
    // Cooking at home, if the rice cooker is there; else the cheapest energy by delivery
    // (nothing that heats the body when it is already warm).
    for (const std::string& id : v.UsableHere()) {
        const SimCard* c = v.city.Find(id);
        if (c && !c->IsWork() && !c->sleep && c->energy >= 15.0f && c->money > 0.0f && c->money <= 10.0f &&
            c->money <= v.money && !RecentlyRefused(id, v.now)) {
            return UseCard(v, id);
        }
    }
    const SimFood* meal = nullptr;
    for (const SimFood& f : v.city.foods) {
        const auto refused = shopRefused_.find(f.key);
        if (refused != shopRefused_.end() && refused->second > v.now) continue;
        if (f.energy < 15.0f || f.price > v.money || f.price <= 0.0f) continue;
        if (f.hotness >= 2.0f && v.hotness > 28.0f) continue;
        if (v.water + f.water < 20.0f) continue;
        if (!meal || f.energy / f.price > meal->energy / meal->price) meal = &f;
    }
    if (meal) return SimMove::Order(meal->key);
    return SimMove::Wait(15);
}

SimMove SensibleStrategy::CoolDown(const SimView& v) {
    // A cooling card here (the shower at home, the fridge, a bath), the cheaper the better.
    const SimCard* best = nullptr;
    for (const std::string& id : v.UsableHere()) {
        const SimCard* c = v.city.Find(id);
        if (!c || RecentlyRefused(id, v.now) || c->IsWork() || c->sleep || c->money > 15.0f || c->money > v.money) continue;
        const float cooling = -(c->hotness + c->plusBasic + c->plusMax);
        if (cooling <= 1.0f) continue;
        if (!best || c->money < best->money || (c->money == best->money && cooling > -(best->hotness + best->plusBasic + best->plusMax))) best = c;
    }
    if (best) return UseCard(v, best->id);
    const SimPlace* here = v.city.Place(v.place);
    if (here && here->airConditioned) return SimMove::Wait(20);  // the room cools the body
    // The nearest cooled room that is open, on foot.
    const int m = v.now % kDay;
    const bool rainy = WeatherOn(v, v.day) == 3;
    const SimPlace* nearest = nullptr;
    int nearestMinutes = 0;
    for (const SimPlace& p : v.city.placeInfo) {
        if (!p.airConditioned) continue;
        const int trip = v.city.TripMinutes(v.place, p.id, false);
        if (trip < 0 || !p.hours.OpenAt((m + trip) % kDay, rainy)) continue;
        if (!nearest || trip < nearestMinutes) {
            nearest = &p;
            nearestMinutes = trip;
        }
    }
    if (nearest && nearestMinutes <= 30) return SimMove::Go(nearest->id);
    // Stranded where no footpath leads (the building site): a taxi to the nearest one.
    if (!nearest) {
        for (const SimPlace& p : v.city.placeInfo) {
            const int ride = v.city.TripMinutes(v.place, p.id, true);
            if (!p.airConditioned || ride < 0 || !p.hours.OpenAt((m + ride) % kDay, rainy)) continue;
            if (SimCity::Fare(v.city.RouteMinutes(v.place, p.id, true)) > v.money) continue;
            if (!nearest || ride < nearestMinutes) {
                nearest = &p;
                nearestMinutes = ride;
            }
        }
        if (nearest) return SimMove::Ride(nearest->id);
    }
    // Else something cold by delivery.
    const SimFood* ice = nullptr;
    for (const SimFood& f : v.city.foods) {
        const auto refused = shopRefused_.find(f.key);
        if (refused != shopRefused_.end() && refused->second > v.now) continue;
        if (f.hotness > -2.0f || f.price > v.money || f.price <= 0.0f) continue;
        if (v.water > 50.0f && v.water + f.water > 100.0f) continue;
        if (!ice || -f.hotness / f.price > -ice->hotness / ice->price) ice = &f;
    }
    if (ice) return SimMove::Order(ice->key);
    if (nearest) return SimMove::Go(nearest->id);
    return SimMove::Wait(20);
}

SimMove SensibleStrategy::Shopping(const SimView& v) {
    const auto tried = [&](const std::string& key) {
        const auto it = shopRefused_.find(key);
        return it != shopRefused_.end() && it->second > v.now;
    };
    for (const SimGood& g : v.city.goods) {
        if (g.id != kAirConditionerId || Owned(v, g.id) || tried(g.key)) continue;
        if (Spendable(v) - kReserve >= g.price) return SimMove::Buy(g.key);
    }
    if (!comfort_ || !v.state.value("isPaidDebt", false) || v.day > kLastComfortDay) return SimMove::Wait(0);
    for (const char* key : kComfort) {
        const SimGood* g = v.city.Good(key);
        if (!g || Owned(v, g->id) || tried(g->key)) continue;
        if (v.money - g->price >= kComfortReserve) return SimMove::Buy(g->key);
    }
    return SimMove::Wait(0);
}

SensibleStrategy::Plan SensibleStrategy::BestJob(const SimView& v) const {
    Plan best;
    const int bedAt = BedAt(v);
    for (const SimCard& c : v.city.cards) {
        if (!c.IsWork() || c.minutes <= 0 || !Unlocked(v, c) || RecentlyRefused(c.id, v.now)) continue;
        const SimPlace* place = v.city.Place(c.place);
        if (!place) continue;
        bool taxi = false;
        int trip = v.city.TripMinutes(v.place, c.place, false);
        float fare = 0.0f;
        if (trip < 0) {
            taxi = true;
            trip = v.city.TripMinutes(v.place, c.place, true);
            if (trip < 0) continue;
            fare = SimCity::Fare(v.city.RouteMinutes(v.place, c.place, true));
        }
        int start = std::max(v.now + trip + (trip > 0 ? kTripOverhead : 0), ReadyAt(v, c));
        // Waiting for the doors to open, at most two hours.
        const auto open = [&](int at) {
            const bool rainy = WeatherOn(v, at / kDay) == 3;
            return place->hours.OpenAt(at % kDay, rainy) && c.hours.OpenAt(at % kDay, rainy);
        };
        int waited = 0;
        while (!open(start) && waited <= 120) {
            start += 10;
            waited += 10;
        }
        if (!open(start) || start - v.now > 120) continue;
        const int end = start + c.minutes;
        int back = v.city.TripMinutes(c.place, v.city.home, false);
        if (back < 0) back = v.city.TripMinutes(c.place, v.city.home, true);
        if (end + std::max(0, back) + kTripOverhead > bedAt || end >= v.bedtime) continue;
        // Out of the midday sun: no shift that would bring the body near the heat warning,
        // and enough energy and water left at its end.
        const Body body = Forecast(v, c, *place, start, end);
        if (body.hottest > kBodyTooHot) continue;
        const float score = (c.Income() - 2.0f * fare) / static_cast<float>(end - v.now);
        if (score <= best.score) continue;
        best.card = &c;
        best.taxi = taxi;
        best.start = start;
        best.score = score;
        best.energyShort = std::max(0.0f, kAfterShift - body.energy);
        best.waterShort = std::max(0.0f, kAfterShift - body.water);
        best.fit = best.energyShort <= 0.0f && best.waterShort <= 0.0f;
    }
    return best;
}

std::optional<SimMove> SensibleStrategy::Care(const SimView& v) {
    const int m = v.now % kDay;
    int home = v.city.TripMinutes(v.place, v.city.home, false);
    if (home < 0) home = v.city.TripMinutes(v.place, v.city.home, true);
    // Bed by half past nine, at home.
    if (m < 5 * 60 || v.now + std::max(0, home) + kTripOverhead >= BedAt(v)) return Evening(v);
    if (v.water < kThirsty) return Drink(v);
    if (v.energy < kHungry) return Eat(v);
    if (v.hotness > kHot) return CoolDown(v);
    if (const SimMove buy = Shopping(v); buy.kind != SimMove::Kind::Wait) return buy;
    return std::nullopt;
}

SimMove SensibleStrategy::Next(const SimView& v, std::mt19937&) {
    if (const std::optional<SimMove> care = Care(v)) return *care;
    const int m = v.now % kDay;
    const Plan job = BestJob(v);
    if (job.card && !job.fit) {
        // Fit the body for the shift first.
        if (job.waterShort > 0.0f && v.water < 90.0f) return Drink(v);
        if (job.energyShort > 0.0f && v.energy < 90.0f) return Eat(v);
    } else if (job.card) {
        if (job.card->place != v.place) return job.taxi ? SimMove::Ride(job.card->place) : SimMove::Go(job.card->place);
        if (job.start <= v.now && v.CanUse(job.card->id)) return UseCard(v, job.card->id);
        return SimMove::Wait(std::clamp(job.start - v.now, 5, 30));
    }
    // Nothing to earn: rest somewhere cool for free, out of the midday sun.
    const SimPlace* here = v.city.Place(v.place);
    const bool sunnyMidday = WeatherOn(v, v.day) == 0 && m >= 11 * 60 && m < 17 * 60;
    if (v.energy < 80.0f) {
        for (const std::string& id : v.UsableHere()) {
            const SimCard* c = v.city.Find(id);
            if (c && !c->sleep && !c->IsWork() && c->money <= 0.0f && c->energy > 0.0f && c->hotness <= 0.0f &&
                !RecentlyRefused(id, v.now)) {
                return UseCard(v, id);
            }
        }
    }
    if (sunnyMidday && !(here && here->airConditioned)) {
        const SimMove cool = CoolDown(v);
        if (cool.kind == SimMove::Kind::Go) return cool;
    }
    return SimMove::Wait(20);
}

}  // namespace sim
