// sim/SensibleStrategy.h — plays as a careful player would: in bed at home by ten with
// a drink first; drinks and eats before it runs low (a free cup where there is one, else
// the cheapest delivery from the shop app); cools off before the heat warning; works
// the job that pays best for the time it takes (the walk or the taxi, the wait for the
// doors to open or a cooldown to end), when the body can take the shift and the shift
// does not run into the midday sun or the bedtime; keeps the rent for day 7; buys the
// comfort that pays back within the month and the air conditioner once it can, with a
// reserve kept.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "sim/Strategy.h"

namespace sim {

class SensibleStrategy final : public Strategy {
public:
    // `comfort` false: buys nothing but the air conditioner.
    explicit SensibleStrategy(bool comfort = true) : comfort_(comfort) {}
    SimMove Next(const SimView& view, std::mt19937& random) override;
    void Refused(const SimMove& move, const SimView& view) override;

    // What the body or the wallet needs first (bed, a drink, a meal, cooling off, the air
    // conditioner and the comfort that pays off), or nothing when the moment is free for
    // work. The one-trick player (RepeatStrategy) lives by the same care.
    std::optional<SimMove> Care(const SimView& view);
    // The move that reaches a place: on foot, or by taxi where no footpath leads.
    static SimMove GoFor(const SimView& v, const std::string& place);

private:
    struct Plan {
        const SimCard* card = nullptr;
        bool taxi = false;
        int start = 0;  // game minutes: when the shift can begin at its place
        float score = 0.0f;
        bool fit = true;            // the body can take it now
        float energyShort = 0.0f;   // what the body lacks for it
        float waterShort = 0.0f;
    };

    // The body at the end of a shift: the trip and the wait at the place's air, then the
    // shift with the card's air and change, drifting by the game's rules in steps of ten
    // minutes (what a player learns of the heat by living through it).
    struct Body {
        float hotness = 0, energy = 0, water = 0, hottest = 0;
    };
    Body Forecast(const SimView& v, const SimCard& c, const SimPlace& place, int start, int end) const;
    SimMove Evening(const SimView& v);
    SimMove Drink(const SimView& v);
    SimMove Eat(const SimView& v);
    SimMove CoolDown(const SimView& v);
    SimMove Shopping(const SimView& v);
    Plan BestJob(const SimView& v) const;
    // The earliest minute the card may start again, by what this player remembers.
    int ReadyAt(const SimView& v, const SimCard& c) const;
    bool Owned(const SimView& v, int id) const;
    bool Unlocked(const SimView& v, const SimCard& c) const;
    float Spendable(const SimView& v) const;
    SimMove UseCard(const SimView& v, const std::string& id);

    bool comfort_ = true;
    std::map<std::string, int> lastStart_;     // card id -> the minute it was last started
    std::map<std::string, int> shopRefused_;   // shop key -> the minute it may be tried again
};

}  // namespace sim
