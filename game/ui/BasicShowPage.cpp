/*
 * Moves, scales and fades a panel together by one factor k, between the caller's rectangle and the
 * panel's own open place. SelectThisShow and DontShow check isShow and each start a coroutine,
 * Show or UnShow, that advances once a frame. Start has to run before either, because it records
 * the anchored position from which both coroutines work out the open world position again.
 */
#include "game/ui/BasicShowPage.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/Feedback.h"

namespace game {

void BasicShowPage::Start() {
    if (canvasGroup) {
        canvasGroup->alpha = 0.0f;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (SelectPnalePanel) {
        ogposition = SelectPnalePanel->WorldPosition();
        openAnchored_ = SelectPnalePanel->anchoredPosition;
    }
}

// Puts the panel at its open anchored position just long enough to read the world position there,
// then puts it back. It does not check SelectPnalePanel, so callers test it for null first.
void BasicShowPage::RetakeOpenPosition() {
    const engine::Vector2 now = SelectPnalePanel->anchoredPosition;
    SelectPnalePanel->anchoredPosition = openAnchored_;
    ogposition = SelectPnalePanel->WorldPosition();
    SelectPnalePanel->anchoredPosition = now;
}

void BasicShowPage::SelectThisShow(engine::RectTransform* rect) {
    if (isShow) return;
    Feedback::Play("EnterB");
    StartRectTransform = rect;
    isShow = true;
    StartSequence(Show());
}

void BasicShowPage::DontShow() {
    if (!isShow) return;
    Feedback::Play("Quit");
    StartSequence(UnShow());
}

engine::Sequence BasicShowPage::Show() {
    OnShowEvent.Invoke();
    if (!canvasGroup || !SelectPnalePanel) co_return;
    canvasGroup->interactable = true;
    RetakeOpenPosition();
    // Without a rectangle to grow from, the panel grows in place.
    const engine::Vector2 p0 = StartRectTransform ? StartRectTransform->WorldPosition() : ogposition;
    SelectPnalePanel->SetWorldPosition(p0);
    const engine::Vector2 d = ogposition - p0;
    float t = 0.0f;
    float dt = scene().deltaTime();
    // The square root makes the growth fast at first and slow at the end: with appearTime 0.3, k
    // is already 0.5 at t = 0.075. An appearTime of zero skips the loop, so nothing is divided by
    // it.
    while (t < appearTime) {
        t += dt;
        // On the last frame k may pass 1 a little; the end below sets the exact values.
        const float k = std::sqrt(t / appearTime);
        SelectPnalePanel->SetWorldPosition(p0 + d * k);
        canvasGroup->alpha = k;
        SelectPnalePanel->localScale = {k, k};
        dt = co_await engine::NextFrame();
    }
    canvasGroup->alpha = 1.0f;
    SelectPnalePanel->SetWorldPosition(ogposition);
    SelectPnalePanel->localScale = {1.0f, 1.0f};
    // The panel takes taps only once it has landed; UnShow takes them away before it starts to
    // move.
    canvasGroup->blocksRaycasts = true;
}

engine::Sequence BasicShowPage::UnShow() {
    OnUnShowEvent.Invoke();
    if (!canvasGroup || !SelectPnalePanel) {
        // Without this, a page with no panel to animate would count as open for good and
        // SelectThisShow would ignore it.
        isShow = false;
        co_return;
    }
    canvasGroup->blocksRaycasts = false;
    RetakeOpenPosition();
    const engine::Vector2 p0 = StartRectTransform ? StartRectTransform->WorldPosition() : ogposition;
    SelectPnalePanel->SetWorldPosition(ogposition);
    const engine::Vector2 d = ogposition - p0;
    // Here t is tested before it is used, so the root's argument stays above zero. The first pass
    // draws k = 1, and k falls to 0.5 at three quarters of the time.
    for (float t = 0.0f; t < appearTime; t += co_await engine::NextFrame()) {
        const float k = std::sqrt(1.0f - t / appearTime);
        canvasGroup->alpha = k;
        SelectPnalePanel->SetWorldPosition(p0 + d * k);
        SelectPnalePanel->localScale = {k, k};
    }
    SelectPnalePanel->SetWorldPosition(p0);
    SelectPnalePanel->localScale = {0.0f, 0.0f};
    canvasGroup->alpha = 0.0f;
    canvasGroup->interactable = false;
    isShow = false;
}

}  // namespace game
