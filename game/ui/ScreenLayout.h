// game/ui/ScreenLayout.h — the one decision of how the game is laid out on this screen.
//
// Portrait (upright) is a screen taller than wide: the phone is the whole screen and the
// travel panel moves inside it. Landscape is everything else — a screen as wide as tall
// or wider: the travel panel and the health page stand beside the phone.
//
// The shape alone decides, on every device. A phone or tablet held upright is portrait
// and turned sideways landscape; a computer's window is landscape at every usual size
// (16:9, 16:10, 4:3, a square) and takes the upright layout only when it is made taller
// than wide — a window dragged narrow beside another, a monitor turned on its side, a
// browser with its tools docked at the side. There the landscape design would shrink to a
// strip across the middle with its texts too small to read, while the upright layout
// fills the height as it does on a phone. The boundary is the square itself: a window
// resized across it takes the other layout at once, and since placing again keeps the
// game's state and costs a few milliseconds (about 2.5 ms a turn in a release build),
// there is no band in which the layout sticks.
//
// The scene builder makes this decision once and hands the same value to every builder
// and to every component whose look depends on it, so no component asks the device on
// its own. When the screen crosses the boundary (a phone turns, a window is resized), the
// scene's placing phase runs again on the live scene with the new value (GameLayout);
// nothing is rebuilt and nothing is saved.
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

    // From the device facts in force.
    static ScreenLayout Current();
    // From given facts.
    static ScreenLayout For(const engine::DeviceFacts& facts);

    bool operator==(const ScreenLayout&) const = default;
};

}  // namespace game
