#include "game/ui/ScreenLayout.h"

#include "engine/core/Device.h"
#include "game/persistence/GetSaveBeforeLoad.h"

namespace game {

ScreenLayout ScreenLayout::Current() { return For(engine::Device::Current(), GetSaveBeforeLoad::IsMobile); }

ScreenLayout ScreenLayout::For(const engine::DeviceFacts& facts, bool handheld) {
    ScreenLayout layout;
    layout.screenSize = {static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
    layout.portrait = handheld && facts.screenHeight > facts.screenWidth;
    layout.safeArea = facts.safeArea;
    return layout;
}

}  // namespace game
