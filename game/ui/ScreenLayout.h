// game/ui/ScreenLayout.h — the one decision of how the game is laid out on this screen.
//
// Portrait is a phone or tablet held upright: the phone is the whole screen and the
// travel panel moves inside it. Everything else — a computer, a browser on a computer,
// a sideways phone, however tall its window — is landscape: the travel panel and the
// health page stand beside the phone.
//
// The scene builder makes this decision once and hands the same value to every builder
// and to every component whose look depends on it, so no component asks the device on
// its own. When the screen crosses the boundary (a phone turns), the scene's placing
// phase runs again with the new value.
#pragma once

#include "engine/core/Device.h"
#include "engine/core/Math.h"

namespace game {

struct ScreenLayout {
    bool portrait = false;
    engine::Vector2 screenSize{1920.0f, 1080.0f};  // pixels
    // The strips the device covers (a notch, rounded corners, the home bar), in screen
    // pixels; the camera fit keeps the whole design inside what is left.
    engine::SafeAreaInsets safeArea;

    // From the device facts in force and the loader's handheld decision.
    static ScreenLayout Current();
    // From given facts; `handheld` is the loader's decision (a phone or tablet).
    static ScreenLayout For(const engine::DeviceFacts& facts, bool handheld);
};

}  // namespace game
