/*
 * Turns pointer and selection callbacks into a tint on the target graphic. Each handler sets one
 * flag and recolours; CurrentState ranks the flags after the interactable test, and StateColor,
 * which a derived control may override, picks the colour. Awake joins the canvas registry, and
 * OnDestroy leaves it and has the event system forget the control.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // The switches are recorded at their starting values, giving the registry a baseline to
    // compare later ones with.
    seenInteractable_ = interactable;
    seenEnabled_ = enabled;
    seenTarget_ = targetGraphic;
    CanvasUpdateRegistry::Of(scene()).Add(this);
    RefreshColor();
}

void Selectable::OnDestroy() {
    if (auto* r = CanvasUpdateRegistry::Find(scene())) r->Remove(this);
    if (auto* es = scene().GetHook<EventSystem>()) es->Forget(this);
}

bool Selectable::IsInteractable() const {
    return interactable && enabled && CanvasGroup::IsInteractable(node);
}

SelectionState Selectable::CurrentState() const {
    // The order of the tests is the priority: a control both selected and hovered shows Selected.
    // Losing interactability hides the flags without clearing them, so a control still held down
    // shows Pressed again once it is switched back on.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal: return colors.normalColor;
        case SelectionState::Highlighted: return colors.highlightedColor;
        case SelectionState::Pressed: return colors.pressedColor;
        case SelectionState::Selected: return colors.selectedColor;
        case SelectionState::Disabled: return colors.disabledColor;
    }
    // Reached only by a value outside the enumeration.
    return colors.normalColor;
}

void Selectable::RefreshColor() {
    if (targetGraphic) targetGraphic->tint = StateColor(CurrentState());
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    RefreshColor();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    RefreshColor();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    RefreshColor();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    RefreshColor();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    RefreshColor();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    RefreshColor();
}

}  // namespace engine
