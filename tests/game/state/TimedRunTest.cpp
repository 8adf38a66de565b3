// A timed run answers from the clock it is shown: what is left, whether it is done and
// how far it has come, at the minutes where that changes.
#include <gtest/gtest.h>

#include "game/state/TimedRun.h"

using game::ClockTime;
using game::TimedRun;

namespace {

struct RunCase {
    const char* name;
    ClockTime start;
    int length;
    ClockTime now;
    int left;
    bool done;
    float progress;
};

}  // namespace

TEST(TimedRun, LeftDoneAndProgressAtTheEdges) {
    const RunCase cases[] = {
        {"at its start", {0, 10, 0}, 60, {0, 10, 0}, 60, false, 0.0f},
        {"half way", {0, 10, 0}, 60, {0, 10, 30}, 30, false, 0.5f},
        {"the minute before it ends", {0, 10, 0}, 60, {0, 10, 59}, 1, false, 59.0f / 60.0f},
        {"the minute it ends", {0, 10, 0}, 60, {0, 11, 0}, 0, true, 1.0f},
        {"long after it ended", {0, 10, 0}, 60, {2, 6, 0}, 0, true, 1.0f},
        {"from 23:59, before midnight", {0, 23, 59}, 2, {0, 23, 59}, 2, false, 0.0f},
        {"from 23:59, at midnight", {0, 23, 59}, 2, {1, 0, 0}, 1, false, 0.5f},
        {"from 23:59, ending the next day", {0, 23, 59}, 2, {1, 0, 1}, 0, true, 1.0f},
        {"a whole day from 23:59", {3, 23, 59}, 24 * 60, {4, 23, 58}, 1, false, 1439.0f / 1440.0f},
        {"no length, at its start", {0, 8, 0}, 0, {0, 8, 0}, 0, true, 1.0f},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TimedRun run = TimedRun::Begin(c.start, c.length);
        EXPECT_TRUE(run.Running());
        EXPECT_EQ(run.MinutesLeft(c.now), c.left);
        EXPECT_EQ(run.Done(c.now), c.done);
        EXPECT_NEAR(run.Progress(c.now), c.progress, 1e-6f);
        EXPECT_NEAR(run.Remaining(c.now), c.length > 0 ? 1.0f - c.progress : 0.0f, 1e-6f);
    }
}

// The end is the first minute the run is done, also across midnight.
TEST(TimedRun, EndIsTheFirstDoneMinute) {
    const TimedRun run = TimedRun::Begin({0, 23, 30}, 45);
    EXPECT_EQ(run.End().Days(), 1);
    EXPECT_EQ(run.End().Hours(), 0);
    EXPECT_EQ(run.End().Minutes(), 15);
    EXPECT_FALSE(run.Done(run.End() - ClockTime(0, 0, 1)));
    EXPECT_TRUE(run.Done(run.End()));
}

// A run never started, or stopped, waits for nothing.
TEST(TimedRun, AnIdleRunHasNothingLeft) {
    TimedRun run;
    EXPECT_FALSE(run.Running());
    EXPECT_TRUE(run.Done({0, 5, 0}));
    EXPECT_EQ(run.MinutesLeft({0, 5, 0}), 0);
    EXPECT_FLOAT_EQ(run.Progress({0, 5, 0}), 0.0f);

    run = TimedRun::Begin({0, 9, 0}, 30);
    run.Stop();
    EXPECT_FALSE(run.Running());
    EXPECT_TRUE(run.Done({0, 9, 1}));
    EXPECT_EQ(run.MinutesLeft({0, 9, 1}), 0);
}
