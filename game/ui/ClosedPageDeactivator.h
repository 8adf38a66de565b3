// game/ui/ClosedPageDeactivator.h — keeps a closed phone page's subtree switched off.
//
// A closed page draws nothing and takes no taps, but the components under it (every label
// checks its text each frame, every scroll view its motion) would still be visited every
// frame: a page of a hundred labels costs microseconds of an idle frame. This switches the
// page's node off once the page has finished closing and on again the moment it starts to
// open. Its components still hear the game's events while it sleeps, so a quest keeps
// counting down and the wallet still refreshes its sign-in; what they write shows when the
// page wakes.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class SwitchUI;

class ClosedPageDeactivator final : public engine::Component {
public:
    // Scene data, set by the scene builder. Put this component on a node that stays
    // active (the page's button), not on the page itself.
    SwitchUI* page = nullptr;
    engine::Node* body = nullptr;  // the page's panel

    void Start() override;
    void OnDestroy() override;

private:
    void OnShow(float appearTime);
    void OnUnShow(float appearTime);
    engine::Sequence SleepAfter(float seconds);

    engine::SequenceId sleeping_ = 0;
};

}  // namespace game
