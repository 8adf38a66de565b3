#include "game/scene/GameLayout.h"

#include "engine/core/Scene.h"
#include "game/scene/GameScene.h"
#include "game/ui/SwitchUI.h"
#include "game/ui/changeCameraPosition.h"

namespace game {

void GameLayout::Relayout(const ScreenLayout& next) {
    const bool crossed = next.portrait != parts.layout.portrait;
    parts.layout = next;
    if (!crossed) {
        if (parts.cameraFit) parts.cameraFit->Fit(next);
        return;
    }
    GameScene::Place(parts);
    for (engine::Component* c : scene().components()) {
        if (auto* page = dynamic_cast<SwitchUI*>(c)) page->RetakePlaces();
    }
}

}  // namespace game
