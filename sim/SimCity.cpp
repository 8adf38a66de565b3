/*
 * Turns the game's loaded content into the plain tables the strategies plan with, and answers
 * their questions about opening hours, routes and air temperature. Load copies places, roads,
 * cards, goods and foods into one city, flipping the sign of money changes so that costs are
 * positive. The queries are const and read only those tables, so a city must be filled before it
 * is asked. Trip times build on the route search, and places are matched by id string throughout.
 */
#include "sim/SimCity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/possessions/ItemsContent.h"
#include "game/scene/GameContent.h"
#include "game/world/ActionsContent.h"
#include "game/world/MapContent.h"

namespace sim {

namespace {

// The rain rule is copied even when there are no set hours, so a place open round the clock can
// still close in the rain.
SimHours HoursOf(const game::PlaceHours& h) {
    SimHours s;
    s.closeByRain = h.closeByRain;
    if (h.hasHours) {
        s.limited = true;
        s.open = h.open.TransToMinutes();
        s.close = h.close.TransToMinutes();
        s.overDay = h.overDay;
    }
    return s;
}

SimCard CardOf(const game::ActionCardData& a) {
    SimCard c;
    c.id = a.id;
    c.place = a.place;
    c.minutes = a.duration.TransToMinutes();
    c.cooldown = a.cooldown.TransToMinutes();
    c.money = -a.change.Money;  // the game counts income positive; a card here keeps its cost
    c.hotness = a.change.Hotness;
    c.energy = a.change.Energy;
    c.water = a.change.Water;
    c.plusBasic = a.plusBasicHotness;
    c.plusMax = a.plusMaxHotness;
    c.airConditioned = a.airConditioned;
    c.sleep = a.sleep;
    c.locked = a.locked;
    // A card without its own hours keeps the default window, which is open at every minute; the
    // place's hours are a separate test.
    if (a.ownHours) c.hours = HoursOf(a.hours);
    // A street stall earns about the middle of its range.
    if (a.stall) {
        c.stall = true;
        // A range of 20 to 60 counts as 40, and Income() then reads this instead of the negated
        // money.
        c.stallMoney = (a.minMoney + a.maxMoney) / 2.0f;
    }
    return c;
}

// The entry of a list whose `key` member reads `value`, or null: how the city finds its
// cards, places, foods and goods by their content names.
template <typename T>
const T* FindBy(const std::vector<T>& list, std::string T::*key, const std::string& value) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.*key == value; });
    // The pointer leads into the vector itself, so it holds only while that vector is neither
    // changed nor destroyed. With duplicate names the first entry wins.
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

// With open 480 and close 1200, minutes 481 to 1199 are open. Hours that run over midnight test
// the closed gap instead: open 1080 and close 120 leave only 121 to 1079 closed.
bool SimHours::OpenAt(int m, bool rainy) const {
    if (closeByRain && rainy) return false;
    if (!limited) return true;
    // The game's rule: closed minutes at both ends.
    return overDay ? !(close < m && m < open) : (open < m && m < close);
}

SimCity SimCity::Load(const std::string& dir) {
    // The game's own readers, so the strategies see the city exactly as a game built from
    // the folder has it: the same entries left out, the same repairs and defaults. Their
    // problems are the game's to report; a balance run only needs the numbers.
    std::vector<std::string> problems;
    const game::MapContent map = game::MapContent::Load(dir, problems);
    const game::ActionsContent actions = game::ActionsContent::Load(dir, problems, map);
    const game::GameContent rules = game::GameContent::Load(dir, problems);
    const game::ItemsContent items = game::ItemsContent::Load(dir, problems);

    SimCity city;
    for (const game::MapPlace& p : map.places) {
        SimPlace place;
        place.id = p.id;
        place.plusBasic = p.PlusBasicHotness;
        place.plusMax = p.PlusMaxHotness;
        place.airConditioned = p.AirConditioned;
        const auto hours = actions.places.find(p.id);
        // A place with no entry among the action places keeps default hours and never closes.
        if (hours != actions.places.end()) place.hours = HoursOf(hours->second);
        city.places.push_back(place.id);
        city.placeInfo.push_back(place);
    }
    // An index outside the list leaves home at its default id.
    if (map.startIndex >= 0 && static_cast<std::size_t>(map.startIndex) < map.places.size()) {
        city.home = map.places[static_cast<std::size_t>(map.startIndex)].id;
    }
    // At least 1, so the division in TripMinutes can't be by zero.
    city.taxiSpeed = static_cast<float>(std::max(1, map.taxiSpeed));
    for (const game::MapRoad& r : map.roads) {
        const int count = static_cast<int>(map.places.size());
        // Both ends are used as indexes below, so a road with an end outside the list is dropped
        // first.
        if (r.road.startIndex < 0 || r.road.startIndex >= count || r.road.endIndex < 0 || r.road.endIndex >= count) {
            continue;
        }
        SimRoad road;
        road.from = map.places[static_cast<std::size_t>(r.road.startIndex)].id;
        road.to = map.places[static_cast<std::size_t>(r.road.endIndex)].id;
        road.minutes = r.road.minutes;
        road.walk = r.road.type != game::RoadType::OnlyCar;
        road.car = r.road.type != game::RoadType::OnlyWalk;
        city.roads.push_back(road);
    }
    for (const game::ActionCardData& a : actions.actions) city.cards.push_back(CardOf(a));
    city.basicHotness = rules.BasicHotness;

    for (const game::DurableItemData& d : items.items) {
        SimGood g;
        g.key = d.key;
        g.id = d.id;
        g.price = d.price;
        g.action = d.action;
        // Starts at 1 because level 0 stands for no home level; if several levels name the same
        // item, the highest is kept.
        for (std::size_t level = 1; level < items.homeLevels.size(); ++level) {
            if (items.homeLevels[level].itemId == g.id) g.homeLevel = static_cast<int>(level);
        }
        city.goods.push_back(g);
    }
    for (const game::FoodData& f : items.foods) {
        SimFood food;
        food.key = f.key;
        food.price = -f.change.Money;  // what the delivery costs
        food.minutes = f.minutes;
        food.hotness = f.change.Hotness;
        food.energy = f.change.Energy;
        food.water = f.change.Water;
        city.foods.push_back(food);
    }
    return city;
}

const SimCard* SimCity::Find(const std::string& id) const { return FindBy(cards, &SimCard::id, id); }

const SimPlace* SimCity::Place(const std::string& id) const { return FindBy(placeInfo, &SimPlace::id, id); }

const SimFood* SimCity::Food(const std::string& key) const { return FindBy(foods, &SimFood::key, key); }

const SimGood* SimCity::Good(const std::string& key) const { return FindBy(goods, &SimGood::key, key); }

// Gives -1 for an unknown id or an unreachable goal, but equal ids give 0 before either is looked
// up.
int SimCity::RouteMinutes(const std::string& from, const std::string& to, bool taxi) const {
    if (from == to) return 0;
    // Dijkstra over a dozen places: a plain scan is enough.
    const std::size_t n = places.size();
    // An unknown id gives n, one past the last index, which the check below catches.
    const auto index = [&](const std::string& id) {
        return static_cast<std::size_t>(std::find(places.begin(), places.end(), id) - places.begin());
    };
    const std::size_t start = index(from), goal = index(to);
    if (start >= n || goal >= n) return -1;
    constexpr int kFar = std::numeric_limits<int>::max();
    std::vector<int> best(n, kFar);
    std::vector<bool> done(n, false);
    best[start] = 0;
    for (;;) {
        std::size_t at = n;
        for (std::size_t i = 0; i < n; ++i) {
            // Unreached places are skipped, so kFar is never added to and can't overflow.
            if (!done[i] && best[i] != kFar && (at == n || best[i] < best[at])) at = i;
        }
        if (at == n) return -1;
        // The nearest unfinished place can't be improved later, provided no road has negative
        // minutes, so the search may stop here.
        if (at == goal) return best[at];
        done[at] = true;
        for (const SimRoad& r : roads) {
            if (!(taxi ? r.car : r.walk)) continue;
            const std::size_t a = index(r.from), b = index(r.to);
            // Roads run both ways: whichever end is not the current place is the neighbour, and n
            // marks a road that doesn't touch it.
            const std::size_t other = a == at ? b : (b == at ? a : n);
            if (other >= n) continue;
            best[other] = std::min(best[other], best[at] + r.minutes);
        }
    }
}

float SimCity::AirAt(int m, int weather, const SimPlace* place, const SimCard* card) const {
    float basic = 0.0f, max = 0.0f;
    const bool cooled = (place && place->airConditioned) || (card && card->airConditioned);
    // Cooling shuts out only the weather; the offsets of the place and the card still apply below.
    if (!cooled) {
        // The weather's offsets, as the forecast shows them: sunny, cloudy, overcast, rain.
        static constexpr float kBasic[] = {4.0f, 2.0f, 4.0f, -2.0f};
        static constexpr float kMax[] = {0.0f, -2.0f, -6.0f, -4.0f};
        if (weather >= 0 && weather < 4) {
            basic += kBasic[weather];
            max += kMax[weather];
        }
    }
    if (place) {
        basic += place->plusBasic;
        max += place->plusMax;
    }
    if (card) {
        basic += card->plusBasic;
        max += card->plusMax;
    }
    // The game's day curve: a bell around 14:00 over a 24-hour period.
    const float h = static_cast<float>(m % (24 * 60)) / 60.0f;
    // Shifts the clock so that 14:00 lands on 12, the middle of the bell. At 01:00 the result is
    // -1, since fmod keeps the sign, and the next line wraps it to 23.
    float x = std::fmod(12.0f - 14.0f + h, 24.0f);
    if (x < 0.0f) x += 24.0f;
    const float z = (x - 12.0f) / (2.0f * 1.4f * 1.4f);
    // The basic offsets lift the whole curve, while the max offsets change only the height of the
    // bell. On a sunny street with a base of 18, 14:00 gives 18 + 4 + 12 = 34 and 02:00 about 22.
    return basicHotness + basic + (12.0f + max) * std::exp(-0.5f * z * z);
}

int SimCity::TripMinutes(const std::string& from, const std::string& to, bool taxi) const {
    const int route = RouteMinutes(from, to, taxi);
    // No route must pass through undivided: -1 / 3 would truncate to 0 and look like an arrival. A
    // 50-minute route at speed 3 takes 16 minutes, the fraction dropped.
    return route < 0 || !taxi ? route : static_cast<int>(static_cast<float>(route) / taxiSpeed);
}

}  // namespace sim
