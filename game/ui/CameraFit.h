// game/ui/CameraFit.h — fits the game camera to the screen's layout.
//
// Landscape: the camera looks at x = 11.2 with orthographic size defaultSize (19), which
// shows the whole 16 : 9 design (phone, travel panel, health page) on a 16 : 9 screen. On
// a narrower landscape screen (16:10, 4:3, a resized window) the view must not cut the
// design's sides off, so the camera keeps the design's width in view and grows taller;
// the spare height shows the background. The camera applies that rule itself from its
// screen size, so a resized window keeps it without another fit.
//
// Portrait: the camera is centred on the phone, with size screen height ÷ 1920 × 18,
// never under 18. The phone is the screen there, so its world canvas is scaled by the
// same factor (size ÷ 18) and its 36-unit frame still fills the view's height: a tall
// phone gets the same layout, only drawn larger or smaller.
#pragma once

#include "engine/core/Component.h"
#include "game/ui/ScreenLayout.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class CameraFit final : public engine::Component {
public:
    static constexpr float kLandscapeX = 11.2f;
    static constexpr float kPortraitX = 20.5f;
    static constexpr float kPortraitMinSize = 18.0f;
    static constexpr float kPortraitReferenceHeight = 1920.0f;
    static constexpr float kDesignAspect = 16.0f / 9.0f;

    // Scene data, set by the scene builder.
    engine::Camera* cam = nullptr;
    engine::Node* phone = nullptr;  // the phone's world canvas, scaled in portrait
    int defaultSize = 19;
    ScreenLayout layout;

    void Awake() override;

    // Fits the camera (and the phone's scale) to `next`; the placing phase calls it again
    // when the layout changes.
    void Fit(const ScreenLayout& next);
    // The portrait orthographic size for a screen this many pixels high.
    static float PortraitSize(float screenHeight);
};

}  // namespace game
