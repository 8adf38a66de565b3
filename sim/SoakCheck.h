// sim/SoakCheck.h — the rules every frame of every game must keep, checked after each
// frame the driver runs (the soak: random taps under the sanitizers).
//
//   - energy and water stay within 0..100, body temperature and money are finite;
//   - the clock never goes back;
//   - money changes only in a frame that accounts for it: an activity's pass (the
//     player is busy), or a payment's or an income's sound ("Spend_Money",
//     "Earn_Money", "Ok");
//   - at most one action card runs at a time, and a running card means a busy player.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class SceneDirector;
}

namespace sim {

class SoakCheck {
public:
    explicit SoakCheck(engine::SceneDirector& director) : director_(director) {}

    // Checks the current frame; returns the broken rule, or an empty string.
    std::string AfterFrame();

private:
    engine::SceneDirector& director_;
    bool seen_ = false;
    int lastMinute_ = 0;
    float lastMoney_ = 0.0f;
    bool lastBusy_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace sim
