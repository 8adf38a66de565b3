/*
 * Makes a button act as an on/off toggle for one title of the sale. A click flips IsOn, repaints
 * the button and tells the SellController to add or drop the title at index.
 */
#include "game/possessions/ChangeButtonColor.h"

#include "engine/ui/Button.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/SellController.h"

namespace game {

void ChangeButtonColor::InIt(int i, engine::Color tColor, engine::Button* b, SellController* sell) {
    // Unhooks the former button first, so a second InIt leaves no double subscription.
    if (button) button->onClick.Remove(this, &ChangeButtonColor::OnValueChanged);
    index = i;
    toggleColor = tColor;
    button = b;
    thisSell = sell;
    if (button) button->onClick.Add(this, &ChangeButtonColor::OnValueChanged);
}

void ChangeButtonColor::OnDestroy() {
    if (button) button->onClick.Remove(this, &ChangeButtonColor::OnValueChanged);
}

// Sets both colours, so the button looks the same whether or not it is selected.
void ChangeButtonColor::Paint(engine::Color c) {
    if (!button) return;
    button->colors.normalColor = c;
    button->colors.selectedColor = c;
    button->RefreshColor();
}

void ChangeButtonColor::OnValueChanged() {
    if (IsOn) {
        Feedback::Play("LabelNotChose");
        if (thisSell) thisSell->DisCountTitle(index);
        Paint(engine::Color::White());
        IsOn = false;
    } else {
        Feedback::Play("LabelChose");
        if (thisSell) thisSell->AddTitle(index);
        Paint(toggleColor);
        IsOn = true;
    }
}

// Silent reset: it neither plays a sound nor calls DisCountTitle, so the caller must clear the
// titles itself.
void ChangeButtonColor::ResetToggle() {
    if (!IsOn) return;
    Paint(engine::Color::White());
    IsOn = false;
}

}  // namespace game
