// game/ui/SwitchUI.h — a full phone page that zooms out of the button that opens it.
//
// The component sits on the opening button. A tap asks the page switcher (CurrentUI) to
// open the page; the panel then grows from the button's position to its own place while
// it fades in, and shrinks back into the button when the shared quit button closes it.
// The square-root ease gives a quick start and a soft landing when opening, a soft start
// and a quick end when closing. The page takes taps only once it is fully open.
//
// UIShowEvent and UIUnShowEvent are raised in the same frame as the first step of the
// transition and carry its length, so a listener (the weather page) can run something
// of its own alongside.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class CurrentUI;

// Told the length in seconds of a transition that has just started.
using UIShowHandler = std::function<void(float appearTime)>;

class SwitchUI : public engine::Component {
public:
    // Scene data, set by the scene builder.
    CurrentUI* currentUI = nullptr;
    engine::Canvas* thisCanvas = nullptr;     // disabled while the page is closed
    engine::CanvasGroup* cg = nullptr;        // the page's opacity and input
    engine::RectTransform* panelRt = nullptr; // what moves and scales

    engine::Event<float> UIShowEvent;
    engine::Event<float> UIUnShowEvent;

    void Awake() override;
    void OnDestroy() override;

    // The opening button was tapped.
    void OnButtonClick();
    void ShowUI(float appearTime);
    void UnShowUI(float appearTime);
    // Records where the open page stands (its world position and scale) again, after the
    // scene has been placed anew; a page that is open or moving keeps its record.
    void RetakePlaces();

    // Where the open page sits and how large it is, as taken at creation.
    engine::Vector2 OpenPosition() const { return ogposition; }
    engine::Vector2 OpenScale() const { return ogscale; }

protected:
    // The own rectangle, the panel's place and scale, and the button's wiring.
    void TakeOwnPlaces();

    virtual engine::Sequence Show(float appearTime);
    virtual engine::Sequence UnShow(float appearTime);

    engine::Button* button = nullptr;
    engine::Vector2 ogscale{1.0f, 1.0f};
    engine::Vector2 ogposition{0.0f, 0.0f};
    engine::RectTransform* thisRt = nullptr;
};

}  // namespace game
