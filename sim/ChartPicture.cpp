/*
 * Builds a one-scene program around the game's MonthChart and renders it to an image file through
 * the desktop host. The scene is only described in a callback, which runs once the renderer asks
 * for it by name. Builds without the window platform print a message and fail instead.
 */
#include "sim/ChartPicture.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/MonthChart.h"
#include "game/ui/UiFactory.h"
#if defined(HEATWAVE_HAS_WINDOW)
#include "engine/platform/desktop/DesktopHost.h"
#endif

namespace sim {

int ChartPicture::Write(const std::vector<game::DayHistory>& days, const std::string& caption, const std::string& path) {
#if defined(HEATWAVE_HAS_WINDOW)
    using game::UiFactory;
    engine::SceneDirector director(1);
    // Captures by reference, so days and caption must stay alive until RenderScreenshot returns,
    // as they do within this call.
    director.Register("Chart", [&](engine::Scene& scene) {
        scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        engine::Node* root = engine::Canvas::Create(scene, "Picture", engine::RenderMode::ScreenSpace)->node;
        auto* bg = UiFactory::Panel(UiFactory::Fill(root, "Backdrop"), game::palette::kCream, 0.0f, false);
        bg->gradient.enabled = true;
        bg->gradient.bottomColor = game::palette::kPeach;
        UiFactory::Text(UiFactory::Box(root, "Caption", {0.5f, 1}, {0, -40}, {1700, 60}), caption,
                        game::palette::kTitleSize, game::palette::kText, true);
        engine::Node* box = UiFactory::Box(root, "Chart", {0.5f, 0.5f}, {0, -40}, {1700, 860});
        game::MonthChart::Build(box)->Show(days);
    });
    engine::ScreenshotOptions shot;
    shot.outputPath = path;
    shot.width = 1920;
    shot.height = 1080;
    shot.frames = 1;
    // Must match the name registered above.
    shot.firstScene = "Chart";
    // The renderer's result is passed on unchanged as the result of Write.
    return engine::RenderScreenshot(shot, director);
#else
    (void)days;
    (void)caption;
    (void)path;
    std::fputs("heatwave-sim: this build draws no pictures (built without the window platform)\n", stderr);
    return 1;
#endif
}

}  // namespace sim
