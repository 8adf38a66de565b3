/*
 * Opens and closes a page as frame-by-frame sequences that move, scale and fade its panel between
 * the button and its open place. A tap only plays a sound and passes the canvas and this component
 * to currentUI; ShowUI and UnShowUI start the sequences. Both sequences measure from ogposition
 * and ogscale, so these must be recorded while the panel stands full-sized in its open place.
 */
#include "game/ui/SwitchUI.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CurrentUI.h"
#include "game/feedback/Feedback.h"

namespace game {

void SwitchUI::Awake() {
    if (thisCanvas) thisCanvas->enabled = false;
    // A closed page must not take taps during its first opening either; Show turns input
    // on only at its end.
    if (cg) cg->blocksRaycasts = false;
    TakeOwnPlaces();
}

void SwitchUI::TakeOwnPlaces() {
    thisRt = &node->rect;
    if (panelRt) {
        ogscale = panelRt->localScale;
        ogposition = panelRt->WorldPosition();
    }
    button = GetComponent<engine::Button>();
    if (button) button->onClick.Add(this, &SwitchUI::OnButtonClick);
}

void SwitchUI::RetakePlaces() {
    thisRt = &node->rect;
    // UnShow leaves the panel on the button at 0.0001 of its scale, so the panel must be back in
    // its open place before this call, or the shrunken state is recorded.
    if (!panelRt || (thisCanvas && thisCanvas->enabled)) return;
    ogscale = panelRt->localScale;
    ogposition = panelRt->WorldPosition();
}

void SwitchUI::OnDestroy() {
    if (button) button->onClick.Remove(this, &SwitchUI::OnButtonClick);
}

void SwitchUI::OnButtonClick() {
    Feedback::Play("EnterA");
    if (currentUI) currentUI->SwitchTo(thisCanvas, this);
}

void SwitchUI::ShowUI(float appearTime) {
    StartSequence(Show(appearTime));
    UIShowEvent.Invoke(appearTime);
}

void SwitchUI::UnShowUI(float appearTime) {
    StartSequence(UnShow(appearTime));
    UIUnShowEvent.Invoke(appearTime);
}

engine::Sequence SwitchUI::Show(float T) {
    if (!panelRt || !cg || !thisCanvas) co_return;
    thisCanvas->enabled = true;
    cg->interactable = true;
    cg->alpha = 0.0f;
    const engine::Vector2 p0 = thisRt->WorldPosition();
    panelRt->SetWorldPosition(p0);
    const engine::Vector2 d = ogposition - p0;
    for (float t = 0.0001f; t < T; t += co_await engine::NextFrame()) {
        // A quarter of the way through T, k is already 0.5: half the distance, opacity and scale.
        const float k = std::sqrt(t / T);
        panelRt->SetWorldPosition(p0 + d * k);
        cg->alpha = k;
        panelRt->localScale = ogscale * k;
    }
    // The loop can end short of k = 1, so the exact open state is set here; a T of 0 comes
    // straight to it.
    cg->alpha = 1.0f;
    panelRt->SetWorldPosition(ogposition);
    panelRt->localScale = ogscale;
    cg->blocksRaycasts = true;
}

engine::Sequence SwitchUI::UnShow(float T) {
    if (!panelRt || !cg || !thisCanvas) co_return;
    cg->blocksRaycasts = false;
    const engine::Vector2 p0 = thisRt->WorldPosition();
    panelRt->SetWorldPosition(ogposition);
    cg->alpha = 1.0f;
    const engine::Vector2 d = ogposition - p0;
    for (float t = 0.0f; t < T; t += co_await engine::NextFrame()) {
        const float k = std::sqrt(1.0f - t / T);
        cg->alpha = k;
        panelRt->SetWorldPosition(p0 + d * k);
        panelRt->localScale = ogscale * k;
    }
    panelRt->SetWorldPosition(p0);
    panelRt->localScale = ogscale * 0.0001f;
    cg->alpha = 0.0f;
    cg->interactable = false;
    // Last, since a disabled canvas would hide the shrinking.
    thisCanvas->enabled = false;
}

}  // namespace game
