// The page a window shows instead of the game when the content breaks its rules: the
// report as the check wrote it, and nothing of the game behind it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/DataFiles.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/ui/Label.h"
#include "game/scene/ContentCheck.h"
#include "game/scene/ContentErrorScene.h"
#include "game/scene/GameScene.h"
#include "game/scene/Scenes.h"

namespace {

TEST(ContentErrorScene, ShowsTheWholeReportAndNoGame) {
    const std::string folder = engine::DataFiles::Folder("content");
    game::ContentCheck::Texts texts;
    for (const char* file : game::ContentCheck::kFiles) texts.emplace(file, *engine::DataFiles::ReadText(folder + "/" + file));
    nlohmann::json items = nlohmann::json::parse(texts.at("items.json"));
    // A price below the range's lower end of 0 gives the check something to report. The edit is
    // made on a parsed copy, so it has to be dumped back into `texts` before the check runs.
    items["items"][0]["price"] = -129;
    texts["items.json"] = items.dump();
    const std::string report = game::ContentCheck::Report(game::ContentCheck::Check(texts), folder);

    engine::SceneDirector director(1);
    game::RegisterScenes(director);
    // The report is handed over at registration, so this must come before the page is loaded by
    // name.
    game::ContentErrorScene::Register(director, report);
    ASSERT_TRUE(director.Load(game::ContentErrorScene::kName));
    director.Tick(1.0f / 60.0f);
    engine::Scene& scene = *director.current();
    engine::Node* shown = scene.Find(game::ContentErrorScene::kReportPath);
    ASSERT_NE(shown, nullptr);
    const auto* label = shown->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, report);
    // The comparison above would hold for an empty report too; this one proves that the report
    // names the file, entry, member, value and range.
    EXPECT_NE(label->text.find("items.json: items[0] \"Fan\": member \"price\" is -129, outside 0 to 100000"),
              std::string::npos);
    // The game's scenes are registered with the same director, so these lookups show that none of
    // their nodes came along.
    EXPECT_EQ(scene.Find("Phone"), nullptr);
    EXPECT_EQ(scene.Find("Loader"), nullptr);
}

}  // namespace
