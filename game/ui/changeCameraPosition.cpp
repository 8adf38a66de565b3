/*
 * Frames the scene for an upright or a landscape screen, then scales the phone canvas to match.
 */
#include "game/ui/changeCameraPosition.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void changeCameraPosition::Awake() { Fit(layout); }

// Grows in step with the screen's height but stays at kPortraitMinSize or above; twice the
// reference height gives twice the minimum.
float changeCameraPosition::PortraitSize(float screenHeight) {
    return std::max(kPortraitMinSize, screenHeight / kPortraitReferenceHeight * kPortraitMinSize);
}

void changeCameraPosition::Fit(const ScreenLayout& next) {
    layout = next;
    // The layout is remembered even without a camera, but the phone keeps its old scale.
    if (!cam) return;
    cam->screenSize = layout.screenSize;
    if (layout.portrait) {
        cam->orthographicSize = PortraitSize(layout.screenSize.y);
        cam->position = {kPortraitX, 0.0f};
        cam->minVisibleWidth = 0.0f;
    } else {
        const float size = static_cast<float>(defaultSize);
        cam->orthographicSize = size;
        cam->position = {kLandscapeX, 0.0f};
        // orthographicSize is half the view's height, hence the doubling.
        cam->minVisibleWidth = 2.0f * size * kDesignAspect;
    }
    if (phone) {
        // A world canvas's own scale turns its canvas pixels into world units.
        const float scale = (layout.portrait ? cam->orthographicSize / kPortraitMinSize : 1.0f) /
                            engine::kPixelsPerWorldUnit;
        phone->rect.localScale = {scale, scale};
    }
}

}  // namespace game
