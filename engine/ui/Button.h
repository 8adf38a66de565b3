// engine/ui/Button.h — a control that reports a click.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
