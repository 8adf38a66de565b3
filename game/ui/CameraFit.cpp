#include "game/ui/CameraFit.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CameraFit::Awake() { Fit(layout); }

float CameraFit::PortraitSize(float screenHeight) {
    return std::max(kPortraitMinSize, screenHeight / kPortraitReferenceHeight * kPortraitMinSize);
}

void CameraFit::Fit(const ScreenLayout& next) {
    layout = next;
    if (!cam) return;
    cam->screenSize = layout.screenSize;
    cam->safeArea = layout.safeArea;
    const float w = std::max(layout.screenSize.x, 1.0f);
    const float h = std::max(layout.screenSize.y, 1.0f);
    // What is left of the screen inside the device's covered strips; never less than half
    // of it, so absurd insets cannot shrink the game to nothing.
    const engine::SafeAreaInsets& inset = layout.safeArea;
    const float left = std::clamp(static_cast<float>(inset.left), 0.0f, w / 4);
    const float right = std::clamp(static_cast<float>(inset.right), 0.0f, w / 4);
    const float top = std::clamp(static_cast<float>(inset.top), 0.0f, h / 4);
    const float bottom = std::clamp(static_cast<float>(inset.bottom), 0.0f, h / 4);
    const float safeW = w - left - right, safeH = h - top - bottom;

    engine::Vector2 centre;
    float size = 0.0f, width = 0.0f, phoneScale = 1.0f;
    if (layout.portrait) {
        const float fitted = PortraitSize(h);
        phoneScale = fitted / kPortraitMinSize;
        centre = {kPortraitX, 0.0f};
        size = fitted;
        // The phone's own width, so a screen narrower than a phone never cuts it.
        width = kPortraitMinSize * 2.0f * 9.0f / 19.5f * phoneScale;
    } else {
        size = static_cast<float>(defaultSize);
        centre = {kLandscapeX, 0.0f};
        width = 2.0f * size * kDesignAspect;
    }
    // The design fills the safe rectangle as it would fill the whole screen.
    cam->orthographicSize = size * h / safeH;
    cam->minVisibleWidth = width * w / safeW;
    const float drawn = std::max(cam->orthographicSize, cam->minVisibleWidth / (2.0f * w / h));
    const float pixelsPerUnit = h / (2.0f * drawn);
    // The safe rectangle's centre, in pixels from the screen's centre (y down), shows the
    // design's centre.
    const float dx = (left - right) / 2.0f, dy = (top - bottom) / 2.0f;
    cam->position = {centre.x - dx / pixelsPerUnit, centre.y + dy / pixelsPerUnit};
    if (phone) {
        // A world canvas's own scale turns its canvas pixels into world units.
        const float scale = phoneScale / engine::kPixelsPerWorldUnit;
        phone->rect.localScale = {scale, scale};
    }
}

}  // namespace game
