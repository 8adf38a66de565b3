// sim/Strategy.h — how a simulated player decides what to do when it is free.
//
// The game is played only through the driver's commands, as a player's fingers would;
// a strategy sees the driver's `state` (SimView) and answers with one move. SimGame
// carries the move out (a trip to its arrival, a card to its end, a wait in natural
// time) and asks again.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/SimCity.h"

namespace sim {

// The state as the strategies read it.
struct SimView {
    const nlohmann::json& state;
    const SimCity& city;
    int now = 0;  // game minutes since day 0, 0:00
    int day = 0;
    int hour = 0;
    float money = 0, hotness = 0, energy = 0, water = 0;
    std::string place;  // the place id the player stands at
    int bedtime = 0;    // the next compulsory bedtime, game minutes

    explicit SimView(const nlohmann::json& s, const SimCity& c);
    // The card with this id on show here, open and off its cooldown.
    bool CanUse(const std::string& id) const;
    // Whether the card's place is open now (known only while standing there).
    std::vector<std::string> UsableHere() const;
};

struct SimMove {
    // Order: a delivery from the shop app's food tab; Buy: a durable item from its
    // goods tab (both by their key in items.json, tapped through the phone).
    enum class Kind { Wait, Go, Card, Tap, Stop, Order, Buy };
    Kind kind = Kind::Wait;
    std::string target;  // place id, card id, node path or shop key
    int minutes = 30;    // for Wait
    bool taxi = false;   // for Go: call a taxi rather than walk

    static SimMove Wait(int minutes) { return {Kind::Wait, {}, minutes}; }
    static SimMove Go(std::string place) { return {Kind::Go, std::move(place), 0}; }
    static SimMove Ride(std::string place) { return {Kind::Go, std::move(place), 0, true}; }
    static SimMove Card(std::string id) { return {Kind::Card, std::move(id), 0}; }
    static SimMove Tap(std::string path) { return {Kind::Tap, std::move(path), 0}; }
    static SimMove Order(std::string key) { return {Kind::Order, std::move(key), 0}; }
    static SimMove Buy(std::string key) { return {Kind::Buy, std::move(key), 0}; }
};

class Strategy {
public:
    virtual ~Strategy() = default;
    virtual SimMove Next(const SimView& view, std::mt19937& random) = 0;
    // Told that the last move was refused (a closed place, a full cooldown, the body).
    virtual void Refused(const SimMove& move, const SimView& view);

    // The strategies by name: idle, careless, sensible, random-taps, repeat:<card id>;
    // null for another.
    static std::unique_ptr<Strategy> Make(std::string_view name);
    static const std::vector<std::string>& Names();

protected:
    // Cards refused lately, with the minute they may be tried again.
    std::vector<std::pair<std::string, int>> refused_;
    bool RecentlyRefused(const std::string& id, int now) const;
};

}  // namespace sim
