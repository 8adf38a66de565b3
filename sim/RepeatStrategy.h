// sim/RepeatStrategy.h — one action card, done again and again whenever it can be, with
// nothing else but bed at home by ten: the "one trick" player the balance is checked
// against (no single action repeated forever may beat mixed play).
#pragma once

#include <string>

#include "sim/Strategy.h"

namespace sim {

class RepeatStrategy final : public Strategy {
public:
    explicit RepeatStrategy(std::string cardId) : cardId_(std::move(cardId)) {}
    SimMove Next(const SimView& view, std::mt19937& random) override;

private:
    std::string cardId_;
};

}  // namespace sim
