/*
 * Opens and closes full pages and keeps the shared quit button in step with them. SwitchTo and
 * Quit tell the page to animate and start the matching button coroutine with the same appearTime.
 * IsShow says whether a page is open, while EnabledUI says which one Quit would close, so Quit
 * needs both. Release and Resume skip the animations and set the end state directly.
 */
#include "game/ui/CurrentUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/SwitchUI.h"
#include "game/feedback/Feedback.h"

namespace game {

void CurrentUI::Awake() {
    if (quitButton) quitButton->onClick.Add(this, &CurrentUI::Quit);
}

void CurrentUI::Start() {
    if (quitButton) {
        ButtonImage = dynamic_cast<engine::Image*>(quitButton->targetGraphic);
        // The button's target graphic may be missing or not an Image; the Image on its own node
        // then takes the fade.
        if (!ButtonImage) ButtonImage = quitButton->GetComponent<engine::Image>();
        buttonGroup_ = quitButton->GetComponent<engine::CanvasGroup>();
        quitButton->interactable = false;
    }
    IsShow = false;
    SetButtonAlpha(0.0f);
}

void CurrentUI::SetButtonAlpha(float alpha) {
    // A button drawn in several parts fades through its group, with its image left whole.
    if (buttonGroup_) {
        buttonGroup_->alpha = alpha;
    } else if (ButtonImage) {
        ButtonImage->color = ButtonImage->color.WithAlpha(alpha);
    }
}

void CurrentUI::OnDestroy() {
    if (quitButton) quitButton->onClick.Remove(this, &CurrentUI::Quit);
}

void CurrentUI::SwitchTo(engine::Canvas* /*canvas*/, SwitchUI* sui) {
    if (IsShow || !sui) return;
    EnabledUI = sui;
    IsShow = true;
    sui->ShowUI(appearTime);
    StartShowButton();
}

void CurrentUI::Quit() {
    // While a card panel has cleared EnabledUI, a tap ends here and the page stays open.
    if (!EnabledUI || !IsShow) return;
    IsShow = false;
    EnabledUI->UnShowUI(appearTime);
    Feedback::Play("Quit");
    StartUnShowButton();
}

// EnabledUI is left as it was, because HealthPanel compares it with itself before it asks for
// Resume.
void CurrentUI::Release() {
    IsShow = false;
    // A ShowButton still waiting would otherwise bring the button back after the page is gone.
    StopAllSequences();
    SetButtonAlpha(0.0f);
    if (quitButton) quitButton->interactable = false;
}

void CurrentUI::Resume(SwitchUI* page) {
    if (!page) return;
    EnabledUI = page;
    IsShow = true;
    // Stopped before the button is set, so that a fade-out under way cannot hide it again.
    StopAllSequences();
    SetButtonAlpha(1.0f);
    if (quitButton) quitButton->interactable = true;
}

void CurrentUI::StartShowButton() { StartSequence(ShowButton()); }

void CurrentUI::StartUnShowButton() { StartSequence(UnShowButton()); }

engine::Sequence CurrentUI::ShowButton() {
    // Invisible while the page zooms in, so it cannot be tapped half-way.
    for (float t = 0.0f; t < appearTime; t += co_await engine::NextFrame()) {
    }
    SetButtonAlpha(1.0f);
    if (quitButton) quitButton->interactable = true;
}

engine::Sequence CurrentUI::UnShowButton() {
    float t = 0.0f;
    float dt = scene().deltaTime();
    // Fades quickly at first: with appearTime 0.3, alpha is down to 0.5 at t = 0.075.
    while (t < appearTime) {
        t += dt;
        // The last frame overshoots appearTime; an alpha below zero would mean nothing.
        SetButtonAlpha(std::max(0.0f, 1.0f - std::sqrt(t / appearTime)));
        dt = co_await engine::NextFrame();
    }
    SetButtonAlpha(0.0f);
    if (quitButton) quitButton->interactable = false;
}

}  // namespace game
