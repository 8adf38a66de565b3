// game/ui/SwitchLanguage.h — the language switch on the settings page.
//
// Each tap switches to the other language: the language is set from the parity of the
// taps counted so far (even: English, odd: Chinese), then the count advances. The game
// starts in Chinese, so the first tap gives English, the second Chinese again. Only the
// status words of the fitness checks have an English form; the switch's own caption
// follows the language so the player sees that the tap did something.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class SwitchLanguage final : public engine::Component {
public:
    engine::Label* caption = nullptr;  // optional

    // The language outlives the scene; a switch built again picks up its count from it,
    // so that its next tap still switches.
    void Awake() override;
    void OnButtonClick();
    int ClickTimes() const { return clickTimes; }
    // The caption for the language now in force.
    static const char* CaptionText();

private:
    int clickTimes = 0;
};

}  // namespace game
