/*
 * Runs a timed phone play on one TimedRun, with the picture and button handed in on each call;
 * either may be null.
 */
#include "game/sidegame/PhoneRun.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

bool PhoneRun::Start(const ClockTime& now, const TimeSchedule& cost, engine::Image* picture, engine::Button* button) {
    // Read before run is replaced, because the new run hides whether one was already under way.
    const bool wasRunning = run.Running();
    run = TimedRun::Begin(now, cost.TransToMinutes());
    if (picture) picture->SetFillAmount(1.0f);
    if (button) button->interactable = false;
    return !wasRunning;
}

bool PhoneRun::Step(const ClockTime& now, engine::Image* picture) const {
    if (picture) picture->SetFillAmount(run.Remaining(now));
    return run.Done(now);
}

void PhoneRun::Finish(engine::Image* picture, engine::Button* button) {
    run.Stop();
    if (picture) picture->SetFillAmount(1.0f);
    if (button) button->interactable = true;
}

}  // namespace game
