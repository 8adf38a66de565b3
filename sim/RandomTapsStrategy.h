// sim/RandomTapsStrategy.h — taps any visible control at random, with random pauses:
// the monkey that finds what no plan would try.
#pragma once

#include "sim/Strategy.h"

namespace sim {

class RandomTapsStrategy final : public Strategy {
public:
    SimMove Next(const SimView& view, std::mt19937& random) override;
};

}  // namespace sim
