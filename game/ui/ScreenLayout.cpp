/*
 * Current passes the device's facts to For, which reads nothing but its argument, so the same
 * facts give the same layout each time.
 */
#include "game/ui/ScreenLayout.h"

#include "engine/core/Device.h"

namespace game {

ScreenLayout ScreenLayout::Current() { return For(engine::Device::Current()); }

ScreenLayout ScreenLayout::For(const engine::DeviceFacts& facts) {
    ScreenLayout layout;
    layout.screenSize = {static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
    layout.portrait = facts.screenHeight > facts.screenWidth;
    layout.safeArea = facts.safeArea;
    return layout;
}

}  // namespace game
