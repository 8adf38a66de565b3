// engine/ui/Graphic.h — what every drawn interface element has: a colour and whether it
// catches the pointer. Image, Label and Line derive from it; the renderer visits them and
// hit testing asks raycastTarget.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Graphic() = default;

    Color color = Color::White();
    // Catches pointer input over its rectangle (and so blocks what lies below).
    bool raycastTarget = true;
    // The colour a control (button, toggle, slider) lays over this graphic for its state.
    // It is kept apart from `color` so that game code can fade a button's own colour while
    // the control shows pressed or disabled; the renderer draws DrawColor().
    Color tint = Color::White();

    Color DrawColor() const { return color * tint; }

protected:
    explicit Graphic(ComponentKind kind) : Component(kind) {}
};

}  // namespace engine
