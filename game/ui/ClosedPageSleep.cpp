/*
 * Switches a page's body off while the page is closed and on again when it shows. OnUnShow starts
 * a delayed sleep and keeps its handle in sleeping_, where 0 means none is waiting; OnShow uses
 * that handle to cancel it.
 */
#include "game/ui/ClosedPageSleep.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "game/ui/SwitchUI.h"

namespace game {

void ClosedPageSleep::Start() {
    // Nothing is subscribed without a body, so the handlers can use it unchecked.
    if (!page || !body) return;
    page->UIShowEvent.Add(this, &ClosedPageSleep::OnShow);
    page->UIUnShowEvent.Add(this, &ClosedPageSleep::OnUnShow);
    if (!page->thisCanvas || !page->thisCanvas->enabled) body->SetActive(false);
}

void ClosedPageSleep::OnDestroy() {
    if (!page) return;
    page->UIShowEvent.Remove(this, &ClosedPageSleep::OnShow);
    page->UIUnShowEvent.Remove(this, &ClosedPageSleep::OnUnShow);
}

void ClosedPageSleep::OnShow(float /*appearTime*/) {
    if (sleeping_) StopSequence(sleeping_);
    sleeping_ = 0;
    body->SetActive(true);
}

void ClosedPageSleep::OnUnShow(float appearTime) {
    // A repeated close restarts the wait, so at most one sleep is pending.
    if (sleeping_) StopSequence(sleeping_);
    sleeping_ = StartSequence(SleepAfter(appearTime));
}

engine::Sequence ClosedPageSleep::SleepAfter(float seconds) {
    // The close ends by switching the page's canvas off; sleep only once it has.
    co_await engine::WaitSeconds(seconds);
    while (page->thisCanvas && page->thisCanvas->enabled) co_await engine::NextFrame();
    body->SetActive(false);
    sleeping_ = 0;
}

}  // namespace game
