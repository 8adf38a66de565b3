// game/state/TimedRun.h — something that takes a length of game time from a start time:
// a quest, a tower floor, a card's cooldown.
//
// A run is plain data: it remembers when it started and how many game minutes it takes,
// and answers from the clock it is shown. The clock counts whole minutes across days, so
// a run started at 23:59 simply ends the next day. The minute the run ends is already
// done: a one-hour run started at 10:00 is done at 11:00, not one minute after. A run of
// length zero is done the moment it starts. A run that was never started is idle, and an
// idle run has nothing left and nothing to wait for.
#pragma once

#include "game/state/ClockTime.h"

namespace game {

struct TimedRun {
    ClockTime start;
    int lengthMinutes = 0;
    bool started = false;

    static TimedRun Begin(const ClockTime& now, int minutes) { return TimedRun{now, minutes, true}; }

    void Stop() { started = false; }
    bool Running() const { return started; }

    // The first minute at which the run is done.
    ClockTime End() const { return start + ClockTime::FromMinutes(lengthMinutes); }

    // Minutes still to go at `now`: never below zero, zero for an idle run.
    int MinutesLeft(const ClockTime& now) const {
        if (!started) return 0;
        const int left = End().TransToMinutes() - now.TransToMinutes();
        return left > 0 ? left : 0;
    }
    bool Done(const ClockTime& now) const { return MinutesLeft(now) <= 0; }
    // The share still to go, from 1 at the start down to 0 at the end; 0 for a run of no
    // length or an idle one.
    float Remaining(const ClockTime& now) const {
        if (!started || lengthMinutes <= 0) return 0.0f;
        return static_cast<float>(MinutesLeft(now)) / static_cast<float>(lengthMinutes);
    }
    // The share already gone: 1 - Remaining for a run under way.
    float Progress(const ClockTime& now) const {
        if (!started) return 0.0f;
        if (lengthMinutes <= 0) return 1.0f;
        return 1.0f - Remaining(now);
    }
};

}  // namespace game
