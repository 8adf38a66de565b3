// game/ui/PanelFlight.h — a panel that flies out of what was tapped to its own place and
// back: the shop's confirmation panel out of its entry, the market's listing panel out of
// its cell.
//
// Opening: from `from` to `home` over `seconds`, alpha and scale growing with the
// square-root ease √(t ÷ T); the panel takes input only once it has arrived. Closing: the
// way back with √(1 − t ÷ T), input off at once, hidden and shrunk to nothing at the end.
// Both end on their exact final values. `each` is told every frame the eased factor and
// the plain fraction (t ÷ T, or 1 − t ÷ T when closing), for what the caller tints along.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class PanelFlight {
public:
    using Step = std::function<void(float eased, float fraction)>;

    static engine::Sequence Open(engine::RectTransform* panel, engine::CanvasGroup* group, engine::Vector2 from,
                                 engine::Vector2 home, float seconds, Step each = {});
    static engine::Sequence Close(engine::RectTransform* panel, engine::CanvasGroup* group, engine::Vector2 from,
                                  engine::Vector2 home, float seconds, Step each = {});
};

}  // namespace game
