/*
 * Builds a page with its own camera and canvas: a warning heading above a report text. Register
 * gives the director a builder that carries the report, and Build makes the nodes when that
 * builder runs. Whether the screen is upright is asked once, and margins, title height and type
 * sizes all follow from that answer.
 */
#include "game/scene/ContentErrorScene.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/ui/Label.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/Palette.h"
#include "game/ui/ScreenLayout.h"
#include "game/ui/UiFactory.h"

namespace game {

void ContentErrorScene::Register(engine::SceneDirector& director, std::string report) {
    // The closure owns the report, so the text outlives the call to Register.
    director.Register(kName, [report = std::move(report)](engine::Scene& scene) { Build(scene, report); });
}

void ContentErrorScene::Build(engine::Scene& scene, const std::string& report) {
    auto* camera = scene.CreateNode("MainCamera")->AddComponent<engine::Camera>();
    camera->clearColor = palette::kBezel;
    // This name, Page and Report together spell kReportPath; rename a node and that constant must
    // follow.
    engine::Canvas* canvas = engine::Canvas::Create(scene, "ContentError", engine::RenderMode::ScreenSpace);
    // A screen canvas is 1080 pixels high; an upright phone's is narrow, and gets smaller
    // type so that the lines that name the slips stay readable.
    const bool narrow = ScreenLayout::Current().portrait;
    const float inset = narrow ? 20.0f : 48.0f;
    const float titleHeight = narrow ? 96.0f : 64.0f;
    engine::Node* page = UiFactory::Fill(canvas->node, "Page", inset);
    UiFactory::Panel(page, engine::Color::Hex(0xFFFFFF), 24.0f, false);
    engine::Node* title = UiFactory::Place(page, "Title", Spot::Across({inset, -inset}, titleHeight, inset));
    UiFactory::Text(title, "内容文件出错，游戏无法开始 · The game cannot start", narrow ? 28.0f : palette::kTitleSize,
                    palette::kWarning, true, engine::TextAlignment::MiddleLeft);
    // One inset above the title and one below: 2 * 48 + 64 = 160 sideways, 2 * 20 + 96 = 136
    // upright. The body stretches with the page, so taking off top + inset leaves one inset free
    // at the bottom.
    const float top = 2.0f * inset + titleHeight;
    engine::Node* body = UiFactory::Place(
        page, "Report", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {inset, -top}, {-2.0f * inset, -top - inset}});
    engine::Label* text =
        UiFactory::Text(body, report, narrow ? 17.0f : 24.0f, palette::kText, false, engine::TextAlignment::TopLeft);
    text->wrapping = true;
}

}  // namespace game
