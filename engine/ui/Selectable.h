// engine/ui/Selectable.h — what every control (button, toggle, slider) shares.
//
// A control takes the pointer through the raycast target graphics at and below its node
// (the event system hands a hit to the nearest control at or above the hit graphic). It
// reacts only while interactable: its own flag, its component enabled, and every
// CanvasGroup above interactable.
//
// State colours. The control lays one colour of its ColorBlock over targetGraphic (as
// Graphic::tint, so the graphic's own colour stays the game's): disabled when not
// interactable, else pressed while the pointer is held on it, else selected while the
// event system has it selected (the last control pressed, until a press elsewhere or
// EventSystem::SetSelected(nullptr)), else highlighted while the pointer hovers over it,
// else normal. Colours change at once; nothing fades on its own. The interface service
// re-applies them at the end of a frame in which the tree changed (a node shown, hidden,
// moved, made or destroyed), a CanvasGroup's switches changed, or the control's own
// `interactable`, `enabled` or `targetGraphic` changed, so a control switched off
// through a group turns disabled without anybody telling it. A change to `colors` after
// the control was created shows once RefreshColor() is called.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    void Awake() override;
    void OnDestroy() override;

    bool IsInteractable() const;
    SelectionState CurrentState() const;
    // Lays the state colour over targetGraphic now.
    void RefreshColor();

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    // Called by the event system, only while the control is interactable (enter, exit
    // and up also when it is not, so that its state never sticks).
    virtual void OnPointerEnter(const PointerEventData& e);
    virtual void OnPointerExit(const PointerEventData& e);
    virtual void OnPointerDown(const PointerEventData& e);
    virtual void OnPointerUp(const PointerEventData& e);
    // A press and a release over this control with no drag between.
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    virtual void OnSelect();
    virtual void OnDeselect();

protected:
    // The colour shown in a state; a toggle shows its selected colour while it is on.
    virtual Color StateColor(SelectionState state) const;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;

    friend class CanvasUpdateRegistry;
    // The control's own switches as the interface service last saw them.
    bool seenInteractable_ = true;
    bool seenEnabled_ = true;
    const Graphic* seenTarget_ = nullptr;
};

}  // namespace engine
