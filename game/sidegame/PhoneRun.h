// game/sidegame/PhoneRun.h — the steps a timed play on the phone shares, whether it is a
// daily quest or a floor of the tower: the run starts afresh from the clock with its
// picture full and its button off, the picture drains as the clock moves, and on the
// minute the run ends the picture is full again and the button back on. What the play
// costs before it starts and what it pays at the end are each play's own.
#pragma once

#include "game/state/ClockTime.h"
#include "game/state/TimeSchedule.h"
#include "game/state/TimedRun.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

struct PhoneRun {
    TimedRun run;

    bool Running() const { return run.Running(); }
    int MinutesLeft(const ClockTime& now) const { return run.MinutesLeft(now); }

    // A new tap starts the run afresh from now. True when no run was under way, so the
    // caller subscribes to the clock once: a run whose busy period was cut short keeps
    // its single subscription.
    bool Start(const ClockTime& now, const TimeSchedule& cost, engine::Image* picture, engine::Button* button);
    // The picture follows the clock; true on (or after) the minute the run ends.
    bool Step(const ClockTime& now, engine::Image* picture) const;
    // The run is over: the picture full, the button on.
    void Finish(engine::Image* picture, engine::Button* button);
};

}  // namespace game
