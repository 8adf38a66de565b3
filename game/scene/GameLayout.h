// game/scene/GameLayout.h — keeps the game scene's parts so that the placing phase can
// run again on the live scene, when the screen crosses between upright and sideways.
//
// Relayout re-places the same parts for the new layout (nothing is rebuilt, so the
// clock, the statuses, a running activity, an open page and the feed go on untouched)
// and lets every page switcher take its open place again. It listens to the camera's
// screen size, so a window resized or a phone turned across the boundary between
// upright and sideways takes the other layout at once (ScreenLayout says where that
// boundary is); a size change within a shape only re-fits the camera. Nothing is written
// to the store: the layout is no part of a game.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "game/scene/GameParts.h"

namespace game {

class GameLayout final : public engine::Component {
public:
    // Set by the scene builder once the scene is built. The content pointers are null:
    // content is read only while building.
    GameParts parts;

    void Awake() override;
    void OnDestroy() override;

    const ScreenLayout& Layout() const { return parts.layout; }
    // Places the scene for `next`; a layout equal to the current one only re-fits the
    // camera to the new screen size.
    void Relayout(const ScreenLayout& next);

private:
    // The camera's screen changed: decide the layout again for the new shape.
    void OnScreenSizeChanged(engine::Vector2 size);
};

// The driver state's `layout`: {portrait, width, height}, the layout in force and the
// screen it was placed for.
void LayoutState(engine::Scene& scene, nlohmann::json& s);

}  // namespace game
