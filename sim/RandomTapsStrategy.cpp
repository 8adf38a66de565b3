#include "sim/RandomTapsStrategy.h"

namespace sim {

SimMove RandomTapsStrategy::Next(const SimView&, std::mt19937& random) {
    // Mostly taps; now and then a pause so that time passes and the clock's events run.
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
        return SimMove::Wait(std::uniform_int_distribution<int>(5, 120)(random));
    }
    return SimMove::Tap({});  // SimGame picks a visible control
}

}  // namespace sim
