/*
 * Holds the resting state of a trade panel and starts its flights. Start records the panel's place
 * and shrinks it; FlyOpen and FlyClose then build sequences between that place and an entry, and
 * Run plays one at a time. Start has to run before a flight, because home_ is the end point of
 * both.
 */
#include "game/possessions/TradePanel.h"

#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The arguments are taken by value so the coroutine keeps its own copies after FlyOpen or FlyClose
// has returned.
engine::Sequence Fly(bool open, engine::RectTransform* panel, engine::CanvasGroup* group, engine::Vector2 from,
                     engine::Vector2 home, float seconds, PanelFlight::Step each) {
    if (!panel || !group) co_return;
    if (open) {
        co_await PanelFlight::Open(panel, group, from, home, seconds, std::move(each));
    } else {
        co_await PanelFlight::Close(panel, group, from, home, seconds, std::move(each));
    }
}

}  // namespace

void TradePanel::Start() {
    if (panel.node) {
        home_ = panel.node->rect.WorldPosition();
        panel.node->rect.localScale = {0.0f, 0.0f};
    }
    if (panel.group) {
        panel.group->alpha = 0.0f;
        panel.group->interactable = false;
        panel.group->blocksRaycasts = false;
    }
}

engine::Sequence TradePanel::FlyOpen(const engine::RectTransform* from, PanelFlight::Step each) const {
    // The entry's position is read when the flight is built, so later movement of the entry is not
    // followed.
    return Fly(true, panel.node ? &panel.node->rect : nullptr, panel.group, from ? from->WorldPosition() : home_,
               home_, appearTime, std::move(each));
}

engine::Sequence TradePanel::FlyClose(const engine::RectTransform* from, PanelFlight::Step each) const {
    return Fly(false, panel.node ? &panel.node->rect : nullptr, panel.group, from ? from->WorldPosition() : home_,
               home_, appearTime, std::move(each));
}

void TradePanel::Run(engine::Sequence flight) {
    // A stopped sequence does not reach the code after its wait: a closing that interrupts an
    // opening also drops the opening's last steps.
    StopSequence(running_);
    running_ = StartSequence(std::move(flight));
}

}  // namespace game
