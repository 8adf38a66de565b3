// sim/IdleStrategy.h — stays home, drinks hot water when thirsty and sleeps on time.
// Earns nothing: the baseline every other way of playing is measured against.
#pragma once

#include "sim/Strategy.h"

namespace sim {

class IdleStrategy final : public Strategy {
public:
    SimMove Next(const SimView& view, std::mt19937& random) override;
};

}  // namespace sim
