/*
 * Turns button taps into a two-state tag and reports each flip to the SellController by index.
 * IsOn decides between AddTitle and RemoveTitleTag; as AddTitle does not look for duplicates, this
 * flag is what keeps an index from being added twice.
 */
#include "game/possessions/TagButton.h"

#include "engine/ui/Button.h"
#include "game/feedback/Feedback.h"
#include "game/possessions/SellController.h"

namespace game {

void TagButton::InIt(int i, engine::Color tColor, engine::Button* b, SellController* sell) {
    // The listener is taken off the old button before the pointer is overwritten, as afterwards it
    // could no longer be reached.
    if (button) button->onClick.Remove(this, &TagButton::OnValueChanged);
    index = i;
    toggleColor = tColor;
    button = b;
    thisSell = sell;
    if (button) button->onClick.Add(this, &TagButton::OnValueChanged);
}

void TagButton::OnDestroy() {
    if (button) button->onClick.Remove(this, &TagButton::OnValueChanged);
}

void TagButton::Paint(engine::Color c) {
    if (!button) return;
    button->colors.normalColor = c;
    // The selected state gets the colour too, so a button that stays selected after a tap shows
    // it.
    button->colors.selectedColor = c;
    button->RefreshColor();
}

void TagButton::OnValueChanged() {
    if (IsOn) {
        Feedback::Play("LabelNotChose");
        if (thisSell) thisSell->RemoveTitleTag(index);
        Paint(engine::Color::White());
        IsOn = false;
    } else {
        Feedback::Play("LabelChose");
        if (thisSell) thisSell->AddTitle(index);
        Paint(toggleColor);
        IsOn = true;
    }
}

// Does not call RemoveTitleTag: the panel empties its own list of chosen tags when it resets them.
void TagButton::ResetToggle() {
    if (!IsOn) return;
    Paint(engine::Color::White());
    IsOn = false;
}

}  // namespace game
