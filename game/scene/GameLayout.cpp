/*
 * Follows the camera's screen size and brings the live scene into line with it. Each size change
 * becomes a new ScreenLayout, and Relayout either re-fits the camera or, when upright and sideways
 * swap, places all the parts again. LayoutState reports the layout in force.
 */
#include "game/scene/GameLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Device.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "game/scene/GameScene.h"
#include "game/ui/SwitchUI.h"
#include "game/ui/CameraFit.h"

namespace game {

void GameLayout::Awake() {
    // The camera must be in parts by the time this runs; without one, size changes go unheard.
    if (parts.camera) parts.camera->ScreenSizeChangedEvent.Add(this, &GameLayout::OnScreenSizeChanged);
}

void GameLayout::OnDestroy() {
    if (parts.camera) parts.camera->ScreenSizeChangedEvent.Remove(this, &GameLayout::OnScreenSizeChanged);
}

void GameLayout::OnScreenSizeChanged(engine::Vector2 size) {
    // Only the size is replaced; the other device facts still count in the decision.
    engine::DeviceFacts facts = engine::Device::Current();
    facts.screenWidth = static_cast<int>(size.x);
    facts.screenHeight = static_cast<int>(size.y);
    Relayout(ScreenLayout::For(facts));
}

void GameLayout::Relayout(const ScreenLayout& next) {
    // Compared before parts.layout is overwritten, and that is set before Place, whose steps read
    // the shape from it.
    const bool crossed = next.portrait != parts.layout.portrait;
    parts.layout = next;
    if (!crossed) {
        if (parts.cameraFit) parts.cameraFit->Fit(next);
        return;
    }
    // Place fits the camera itself through the scene's entries. The pages retake their places
    // afterwards, once their surroundings have moved.
    GameScene::Place(parts);
    for (engine::Component* c : scene().components()) {
        if (auto* page = dynamic_cast<SwitchUI*>(c)) page->RetakePlaces();
    }
}

void LayoutState(engine::Scene& scene, nlohmann::json& s) {
    const GameLayout* layout = scene.FindComponent<GameLayout>();
    if (!layout) {
        // A scene without a GameLayout still gets the key, as null.
        s["layout"] = nullptr;
        return;
    }
    const ScreenLayout& l = layout->Layout();
    s["layout"] = {{"portrait", l.portrait}, {"width", static_cast<int>(l.screenSize.x)}, {"height", static_cast<int>(l.screenSize.y)}};
}

}  // namespace game
