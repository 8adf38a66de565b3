// game/possessions/TradePanel.h — what the shop's confirmation and the market's listing
// panel share: a confirmation panel of the kit (game/ui/ConfirmPanel) that flies out of
// the tapped entry and back into it, and the two managers a trade settles with.
//
// A controller is made on the panel's node with one call (On), which hands it the panel
// and the managers and routes the panel's yes and no to its Yes and No. When the scene
// starts the panel rests: closed, shrunk to nothing, not taking taps, its place (where it
// opens to) remembered. One flight at a time: a new one stops the one under way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/ui/ConfirmPanel.h"
#include "game/ui/PanelFlight.h"

namespace engine {
class RectTransform;
}

namespace game {

class PlayerItemManager;
class StatusManager;

class TradePanel : public engine::Component {
public:
    // Scene data, set by On (or a test fixture).
    ConfirmPanel panel;
    float appearTime = 0.3f;
    StatusManager* statusManager = nullptr;
    PlayerItemManager* playerItemManager = nullptr;

    template <class Controller>
    static Controller* On(const ConfirmPanel& panel, StatusManager* sm, PlayerItemManager* pim) {
        auto* c = panel.node->AddComponent<Controller>();
        c->panel = panel;
        c->statusManager = sm;
        c->playerItemManager = pim;
        TradePanel* answers = c;
        panel.OnAnswer([answers] { answers->Yes(); }, [answers] { answers->No(); });
        return c;
    }

    // What the panel's two answers do.
    virtual void Yes() = 0;
    virtual void No() = 0;

    void Start() override;

    engine::Vector2 Home() const { return home_; }

protected:
    // The flights out of `from` (the panel's own place when there is none) and back into
    // it; `each` is told every frame, as PanelFlight tells it. A panel without its node or
    // canvas group does not fly.
    engine::Sequence FlyOpen(const engine::RectTransform* from, PanelFlight::Step each = {}) const;
    engine::Sequence FlyClose(const engine::RectTransform* from, PanelFlight::Step each = {}) const;
    // Runs `flight` in place of the one under way.
    void Run(engine::Sequence flight);

private:
    engine::Vector2 home_;
    engine::SequenceId running_ = 0;
};

}  // namespace game
