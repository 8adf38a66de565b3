// game/ui/BasicShowPage.h — a slide-in panel inside a page (the card panels of the side
// game).
//
// The panel grows out of a rectangle the caller names (the tapped card, the draw button)
// and shrinks back into it. It ends open at scale 1 whatever scale the layout gave it.
// isShow holds from the start of an opening to the end of a closing, so a second opening
// is ignored while the panel is on its way out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class BasicShowPage final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    float appearTime = 0.3f;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* SelectPnalePanel = nullptr;
    // Set by each SelectThisShow: where the panel opens from and closes into.
    engine::RectTransform* StartRectTransform = nullptr;

    engine::Event<> OnShowEvent;
    engine::Event<> OnUnShowEvent;

    bool isShow = false;

    void Start() override;

    void SelectThisShow(engine::RectTransform* rect);
    void DontShow();

    engine::Vector2 OpenPosition() const { return ogposition; }

private:
    engine::Sequence Show();
    engine::Sequence UnShow();
    // The panel's own place in the world as the layout has it now: taken again at every
    // opening and closing, because the camera fit may have rescaled the phone since.
    void RetakeOpenPosition();

    engine::Vector2 ogposition{0.0f, 0.0f};
    engine::Vector2 openAnchored_{0.0f, 0.0f};
};

}  // namespace game
