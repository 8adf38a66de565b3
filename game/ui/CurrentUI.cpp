#include "game/ui/CurrentUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/SwitchUI.h"
#include "game/phone/Feedback.h"

namespace game {

void CurrentUI::Awake() {
    if (quitButton) quitButton->onClick.Add(this, &CurrentUI::Quit);
}

void CurrentUI::Start() {
    if (quitButton) {
        ButtonImage = dynamic_cast<engine::Image*>(quitButton->targetGraphic);
        if (!ButtonImage) ButtonImage = quitButton->GetComponent<engine::Image>();
        quitButton->interactable = false;
    }
    IsShow = false;
    if (ButtonImage) ButtonImage->color = ButtonImage->color.WithAlpha(0.0f);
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
    if (!EnabledUI || !IsShow) return;
    IsShow = false;
    EnabledUI->UnShowUI(appearTime);
    Feedback::Play("Quit");
    StartUnShowButton();
}

void CurrentUI::StartShowButton() { StartSequence(ShowButton()); }

void CurrentUI::StartUnShowButton() { StartSequence(UnShowButton()); }

engine::Sequence CurrentUI::ShowButton() {
    // Invisible while the page zooms in, so it cannot be tapped half-way.
    for (float t = 0.0f; t < appearTime; t += co_await engine::NextFrame()) {
    }
    if (ButtonImage) ButtonImage->color = ButtonImage->color.WithAlpha(1.0f);
    if (quitButton) quitButton->interactable = true;
}

engine::Sequence CurrentUI::UnShowButton() {
    const engine::Color c = ButtonImage ? ButtonImage->color : engine::Color::White();
    float t = 0.0f;
    float dt = scene().deltaTime();
    while (t < appearTime) {
        t += dt;
        // The last frame overshoots appearTime; an alpha below zero would mean nothing.
        if (ButtonImage) ButtonImage->color = c.WithAlpha(std::max(0.0f, 1.0f - std::sqrt(t / appearTime)));
        dt = co_await engine::NextFrame();
    }
    if (ButtonImage) ButtonImage->color = c.WithAlpha(0.0f);
    if (quitButton) quitButton->interactable = false;
}

}  // namespace game
