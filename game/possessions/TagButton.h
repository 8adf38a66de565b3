// game/possessions/TagButton.h — one tag button of the listing panel: a tap
// chooses or unchooses the tag, colouring the button and adding its text to the title.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
}

namespace game {

class SellController;

class TagButton final : public engine::Component {
public:
    // Binds the tap; called once when the panel makes the tag.
    void InIt(int i, engine::Color tColor, engine::Button* b, SellController* sell);
    void OnDestroy() override;

    void OnValueChanged();
    // Unchooses silently: white again, no sound, the title untouched.
    void ResetToggle();

    int Index() const { return index; }
    bool On() const { return IsOn; }

private:
    void Paint(engine::Color c);

    int index = 0;
    engine::Color toggleColor = engine::Color::White();
    engine::Button* button = nullptr;
    SellController* thisSell = nullptr;
    bool IsOn = false;
};

}  // namespace game
