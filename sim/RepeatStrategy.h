// sim/RepeatStrategy.h — one action card, done again and again whenever it can be: the
// "one trick" player the balance is checked against (no single action repeated forever
// may beat mixed play). It looks after its body as the sensible player does (bed by
// half past nine, a drink, a meal, cooling off) and buys the air conditioner when it can,
// but earns its money with that one card only; a one-trick player that simply faints
// would prove nothing about the card.
#pragma once

#include <string>

#include "sim/SensibleStrategy.h"
#include "sim/Strategy.h"

namespace sim {

class RepeatStrategy final : public Strategy {
public:
    explicit RepeatStrategy(std::string cardId) : cardId_(std::move(cardId)) {}
    SimMove Next(const SimView& view, std::mt19937& random) override;
    void Refused(const SimMove& move, const SimView& view) override;

private:
    std::string cardId_;
    SensibleStrategy care_{false};
};

}  // namespace sim
