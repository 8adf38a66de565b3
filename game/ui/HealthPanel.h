// game/ui/HealthPanel.h — the health figures page: an app page on an upright phone, and
// always on screen everywhere else.
//
// On an upright phone there is no room to keep the figures visible, so the page behaves
// like any other app page: it opens from its button to the centre of the phone screen,
// clipped and on its own backdrop, and the button carries a caption above it. On a
// computer or a sideways screen the page simply stays where the layout put it, at
// landscapeAnchoredPosition, and its button is hidden. Which of the two it is comes from
// the scene's layout decision (`upright`), never from the device directly.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/ui/SwitchUI.h"

namespace engine {
class Image;
class Label;
class RectMask;
class RectTransform;
}  // namespace engine

namespace game {

class HealthPanel final : public SwitchUI {
public:
    // Scene data, set by the scene builder.
    engine::RectTransform* centreTransform = nullptr;  // where the page sits as an app page
    engine::Image* image = nullptr;                    // the app page's backdrop
    engine::RectMask* rectMask = nullptr;
    engine::RectTransform* replaceTransform = nullptr;  // the caption over the button
    engine::Label* replaceText = nullptr;
    std::string replaceStr;
    engine::Vector2 landscapeAnchoredPosition{14.0f, 28.0f};
    // Height of the caption's place above the button, in world units.
    float captionLift = 3.0f;
    // The layout's decision: an app page (upright phone) or always on screen.
    bool upright = false;

    void Awake() override;

    // Takes the look of the given layout; the scene's placing phase calls it again when
    // the layout changes (the panel must already be under its new parent).
    void Place(bool isUpright);

private:
    bool reopenUpright_ = false;  // open as an app page when the phone turned sideways
};

}  // namespace game
