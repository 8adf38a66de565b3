/*
 * Carries a panel along a straight line between two points as coroutines that advance once a
 * frame, with position, scale and alpha driven by one eased factor. The panel and the group must
 * stay alive while a sequence runs, since both are used again after each wait.
 */
#include "game/ui/PanelFlight.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Sequence PanelFlight::Open(engine::RectTransform* panel, engine::CanvasGroup* group, engine::Vector2 from,
                                   engine::Vector2 home, float seconds, Step each) {
    group->blocksRaycasts = true;
    group->interactable = false;
    panel->SetWorldPosition(from);
    const engine::Vector2 differ = home - from;
    // With seconds at zero the loop is skipped, so nothing divides by zero and the final values
    // apply at once.
    for (float t = 0.0f; t < seconds;) {
        t += co_await engine::NextFrame();
        // Capped because the last frame usually overshoots. A quarter of the way through, 0.25
        // gives a = 0.5, already half the distance.
        const float fraction = std::fmin(t / seconds, 1.0f);
        const float a = std::sqrt(fraction);
        panel->SetWorldPosition(from + differ * a);
        group->alpha = a;
        panel->localScale = {a, a};
        if (each) each(a, fraction);
    }
    group->alpha = 1.0f;
    panel->SetWorldPosition(home);
    panel->localScale = {1.0f, 1.0f};
    group->interactable = true;
}

engine::Sequence PanelFlight::Close(engine::RectTransform* panel, engine::CanvasGroup* group, engine::Vector2 from,
                                    engine::Vector2 home, float seconds, Step each) {
    group->interactable = false;
    panel->SetWorldPosition(home);
    const engine::Vector2 differ = home - from;
    // The pose is set before the wait, so the first step still shows the panel at full size.
    for (float t = 0.0f; t < seconds; t += co_await engine::NextFrame()) {
        const float fraction = std::fmax(1.0f - t / seconds, 0.0f);
        const float a = std::sqrt(fraction);
        group->alpha = a;
        panel->SetWorldPosition(from + differ * a);
        panel->localScale = {a, a};
        if (each) each(a, fraction);
    }
    panel->SetWorldPosition(from);
    panel->localScale = {0.0f, 0.0f};
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
}

}  // namespace game
