// sim/SimCity.h — what a simulated player knows of the city before it starts: the
// places and the action cards with their durations and body changes, read from the
// content folder the game itself plays (so a retuned folder is what the strategies see).
#pragma once

#include <string>
#include <vector>

namespace sim {

struct SimCard {
    std::string id;
    std::string place;
    int minutes = 0;        // duration in game minutes
    float money = 0.0f;     // a cost is positive, income negative (the game's sign)
    float hotness = 0.0f;
    float energy = 0.0f;
    float water = 0.0f;
    bool sleep = false;
    bool stall = false;     // a random income: about the middle of its range
    float stallMoney = 0.0f;

    float Income() const { return stall ? stallMoney : -money; }
    bool IsWork() const { return Income() > 0.0f; }
};

class SimCity {
public:
    std::vector<std::string> places;  // place ids, map order
    std::vector<SimCard> cards;
    std::string home = "home";

    // Reads <dir>/map.json and <dir>/actions.json; unreadable files leave the lists empty.
    static SimCity Load(const std::string& contentDir);

    const SimCard* Find(const std::string& id) const;
};

}  // namespace sim
