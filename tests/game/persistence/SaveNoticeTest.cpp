// The banner that tells of damaged records: it stays inside the screen on every shape and
// grows to hold every line it is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/persistence/SaveNotice.h"
#include "game/persistence/StoredRecord.h"

using game::SaveNotice;
using game::StoredRecord;

TEST(SaveNotice, TheBannerFitsTheScreenAndItsLines) {
    struct Case {
        const char* name;
        engine::Vector2 screen;  // the canvas, in canvas pixels
        int slots;               // damaged slots told at once
    };
    const Case cases[] = {
        {"a wide screen, one slot", {1920, 1080}, 1},
        {"a wide screen, four slots", {1920, 1080}, 4},
        {"an upright phone, one slot", {499, 1080}, 1},
        {"an upright phone, two slots", {499, 1080}, 2},
    };
    const char* const keys[] = {"AutoSave", "Save1", "Save2", "Save3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = std::make_unique<engine::Scene>("S", nullptr, 1);
        SaveNotice* notice = SaveNotice::Build(*scene);
        ASSERT_NE(notice->banner, nullptr);
        notice->node->rect.sizeDelta = c.screen;  // the canvas, as the screen fits it
        std::string text;
        for (int i = 0; i < c.slots; ++i) text += (i ? "\n" : "") + StoredRecord::RepairedNotice(keys[i]);
        notice->Show(game::IconType::game, text, 3.0f);

        const engine::Vector2 size = notice->banner->rect.Size();
        EXPECT_LE(size.x, c.screen.x - 2 * SaveNotice::kScreenMargin);
        EXPECT_LE(size.x, SaveNotice::kMaxWidth);
        const float lines = notice->text->PreferredSize(size.x - 2 * SaveNotice::kTextInset).y;
        EXPECT_GT(lines, 0.0f);
        EXPECT_GE(size.y, lines + 2 * SaveNotice::kTextInset);
        EXPECT_GE(size.y, SaveNotice::kMinHeight);
        EXPECT_EQ(notice->Shown(), text);
    }
}
