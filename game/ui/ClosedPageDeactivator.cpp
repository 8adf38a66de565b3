/*
 * Switches a page's body node on and off by listening to the page's show and unshow events. A show
 * wakes the body at once, while an unshow starts a delayed sleep whose id is kept in sleeping_, so
 * that a later event can cancel it.
 */
#include "game/ui/ClosedPageDeactivator.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "game/ui/SwitchUI.h"

namespace game {

void ClosedPageDeactivator::Start() {
    if (!page || !body) return;
    page->UIShowEvent.Add(this, &ClosedPageDeactivator::OnShow);
    page->UIUnShowEvent.Add(this, &ClosedPageDeactivator::OnUnShow);
    // A page whose canvas is missing or off starts asleep; one already open stays awake until its
    // first close.
    if (!page->thisCanvas || !page->thisCanvas->enabled) body->SetActive(false);
}

void ClosedPageDeactivator::OnDestroy() {
    if (!page) return;
    page->UIShowEvent.Remove(this, &ClosedPageDeactivator::OnShow);
    page->UIUnShowEvent.Remove(this, &ClosedPageDeactivator::OnUnShow);
}

void ClosedPageDeactivator::OnShow(float /*appearTime*/) {
    // A sleep still pending from an earlier close must not switch off the page now opening.
    if (sleeping_) StopSequence(sleeping_);
    sleeping_ = 0;
    body->SetActive(true);
}

void ClosedPageDeactivator::OnUnShow(float appearTime) {
    if (sleeping_) StopSequence(sleeping_);
    sleeping_ = StartSequence(SleepAfter(appearTime));
}

engine::Sequence ClosedPageDeactivator::SleepAfter(float seconds) {
    // The close ends by switching the page's canvas off; sleep only once it has.
    co_await engine::WaitSeconds(seconds);
    while (page->thisCanvas && page->thisCanvas->enabled) co_await engine::NextFrame();
    body->SetActive(false);
    // Zero means no sleep is pending, so the next event has nothing to stop.
    sleeping_ = 0;
}

}  // namespace game
