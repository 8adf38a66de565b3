// engine/ui/DragHandler.h — a component that the pointer can drag (a scroll view, a
// slider). The event system gives a press to the nearest one at or above the pressed
// node: first a chance to stop moving (the press might become a drag), then, once the
// pointer has moved past the drag threshold, the drag itself.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
