// sim/SimCity.h — what a simulated player knows of the city before it starts: the
// places, the roads, the action cards with their durations, cooldowns and body changes,
// the opening hours, and the shop's goods and deliveries, read from the content folder
// the game itself plays, through the game's own content readers (so a retuned folder is
// what the strategies see, exactly as a game built from it has it).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sim {

// Opening hours as the card's refusal names them: closed minutes at both ends.
struct SimHours {
    bool limited = false;
    int open = 0, close = 0;  // minutes of the day
    bool overDay = false;
    bool closeByRain = false;
    // Whether the place is open at `minuteOfDay` (rainy: today has heavy rain).
    bool OpenAt(int minuteOfDay, bool rainy) const;
};

struct SimCard {
    std::string id;
    std::string place;
    int minutes = 0;        // duration in game minutes
    int cooldown = 0;       // from one start to the next, game minutes
    float money = 0.0f;     // as the content writes it: a cost is positive, income negative
    float hotness = 0.0f;
    float energy = 0.0f;
    float water = 0.0f;
    float plusBasic = 0.0f, plusMax = 0.0f;  // the card's own offsets while it runs
    bool airConditioned = false;
    bool sleep = false;
    bool stall = false;     // a random income: about the middle of its range
    float stallMoney = 0.0f;
    bool locked = false;    // hidden until an item (or the lounge) opens it
    SimHours hours;         // the card's own start window, if it keeps one

    float Income() const { return stall ? stallMoney : -money; }
    bool IsWork() const { return Income() > 0.0f; }
};

struct SimPlace {
    std::string id;
    float plusBasic = 0.0f, plusMax = 0.0f;
    bool airConditioned = false;
    SimHours hours;
};

struct SimRoad {
    std::string from, to;
    bool walk = true, car = true;
    int minutes = 0;
};

// A delivery from the shop's food tab.
struct SimFood {
    std::string key;
    float price = 0.0f;
    int minutes = 0;
    float hotness = 0.0f, energy = 0.0f, water = 0.0f;
};

// A durable item from the shop's goods tab.
struct SimGood {
    std::string key;
    int id = -1;
    float price = 0.0f;
    std::string action;  // the card it opens at home, if any
    int homeLevel = 0;   // the home level it brings, 0 for none
};

class SimCity {
public:
    SimCity() = default;
    // A city of its own for a test: places, cards and home, nothing else known.
    SimCity(std::vector<std::string> placeIds, std::vector<SimCard> cardList, std::string homeId)
        : places(std::move(placeIds)), cards(std::move(cardList)), home(std::move(homeId)) {}

    std::vector<std::string> places;  // place ids, map order
    std::vector<SimCard> cards;
    std::string home = "home";
    std::vector<SimPlace> placeInfo;  // the same order as places
    std::vector<SimRoad> roads;
    std::vector<SimFood> foods;
    std::vector<SimGood> goods;
    float taxiSpeed = 3.0f;
    float basicHotness = 18.0f;  // game.json: the base of the day's curve

    // Reads <dir>/map.json, actions.json, items.json and game.json with the game's readers;
    // a file the game cannot use gives what the game falls back to (a one-room city, a bed
    // and hot water at its start, no shop).
    static SimCity Load(const std::string& contentDir);

    const SimCard* Find(const std::string& id) const;
    const SimPlace* Place(const std::string& id) const;
    const SimFood* Food(const std::string& key) const;
    const SimGood* Good(const std::string& key) const;
    // The air at minute `m` of a day with the weather's offsets (the forecast a player
    // reads) at `place`, with a running card's offsets; a cooled room or card shuts the
    // weather out. Without a place: the street.
    float AirAt(int m, int weather, const SimPlace* place, const SimCard* card) const;
    // The shortest route's road minutes on foot or by car; -1 when no road of that kind
    // leads there. A taxi covers them taxiSpeed times faster.
    int RouteMinutes(const std::string& from, const std::string& to, bool taxi) const;
    int TripMinutes(const std::string& from, const std::string& to, bool taxi) const;
    // The taxi's fare for a route (the map's rule: road minutes / 5 + 5, whole yuan).
    static float Fare(int routeMinutes) { return static_cast<float>(routeMinutes / 5 + 5); }
};

}  // namespace sim
