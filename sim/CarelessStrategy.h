// sim/CarelessStrategy.h — works whenever it can, at the best-paying job it can reach,
// and never eats, drinks or sleeps of its own accord: the body is left to the game.
#pragma once

#include "sim/Strategy.h"

namespace sim {

class CarelessStrategy final : public Strategy {
public:
    SimMove Next(const SimView& view, std::mt19937& random) override;
};

}  // namespace sim
