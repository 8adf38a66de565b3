// sim/SensibleStrategy.h — plays as a careful player would: works when fit, keeps water
// and energy up with the cheapest drink and meal at hand, cools down before the heat
// becomes dangerous, stays off the building site in the midday sun and is in bed by
// ten at night.
#pragma once

#include "sim/Strategy.h"

namespace sim {

class SensibleStrategy final : public Strategy {
public:
    SimMove Next(const SimView& view, std::mt19937& random) override;

private:
    // The usable card here that best serves `score` (higher is better; <= 0: useless).
    template <class Score>
    const SimCard* BestHere(const SimView& v, Score score) const;
    // The place of the card anywhere that best serves `score`.
    template <class Score>
    const SimCard* BestAnywhere(const SimView& v, Score score) const;
    bool Fit(const SimView& v, const SimCard& job) const;
};

}  // namespace sim
