/*
 * Checks the wording of the health figures, first through the static formatting functions and then
 * through labels on a page. The scene tests change the managers by hand with the clock stopped,
 * then tick so that the component copies the new values into its labels. That copying happens only
 * while the page's canvas is enabled.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/core/FaintManager.h"
#include "game/world/PlayerBioClock.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/views/HealthFigures.h"

namespace {

using game::ClockTime;
using game::HealthFigures;

TEST(HealthFigures, BedtimeIsToldRelativeToToday) {
    // Today is day 3. Days 3 to 5 have words of their own; day 9 is given by number, counted from
    // one, hence 10. Zero minutes read as a full hour.
    const std::pair<ClockTime, const char*> cases[] = {
        {ClockTime(3, 23, 0), "今天 23点整"},
        {ClockTime(4, 2, 0), "明天 2点整"},
        {ClockTime(5, 1, 30), "后天 1点30分"},
        {ClockTime(9, 2, 0), "第10天 2点整"},
    };
    for (const auto& [t, text] : cases) EXPECT_EQ(HealthFigures::BedtimeText(t, 3), text);
    EXPECT_EQ(HealthFigures::Temperature(18.0f), "18.0°");
    // Rounded to one decimal, not cut, which would give 33.9.
    EXPECT_EQ(HealthFigures::Temperature(33.96f), "34.0°");
}

class HealthFiguresScene : public ::testing::Test {
protected:
    game::GameState state;  // outlives the scene, as the scene's own does
    engine::Scene scene{"Health", nullptr, 1};
    game::StatusManager* sm = nullptr;
    game::FaintManager* faint = nullptr;
    game::PlayerBioClock* bio = nullptr;
    engine::Canvas* canvas = nullptr;
    HealthFigures* figures = nullptr;

    void SetUp() override {
        engine::Node* systems = scene.CreateNode("Systems");
        sm = systems->AddComponent<game::StatusManager>();
        sm->state = &state;
        sm->ToggleSetTimePass(false);  // the figures are set by hand
        faint = systems->AddComponent<game::FaintManager>();
        faint->state = &state;
        bio = systems->AddComponent<game::PlayerBioClock>();
        bio->statusManager = sm;
        bio->state = &state;
        // Two o'clock on day 1, which is tomorrow while the clock is on day 0. The figures are not
        // given this bio clock here; each test assigns it after Begin.
        bio->NextForceSleepTime() = ClockTime(1, 2, 0);
        canvas = engine::Canvas::Create(scene, "Page", engine::RenderMode::WorldSpace);
        figures = canvas->node->AddComponent<HealthFigures>();
        figures->statusManager = sm;
        figures->faintManager = faint;
        // Holds the addresses of the label fields, so the loop below can create a label for each
        // and store it in the component.
        engine::Label** labels[] = {&figures->bodyText,  &figures->surroundText, &figures->energyText,
                                    &figures->waterText, &figures->bedtimeText,  &figures->faintText};
        int i = 0;
        for (engine::Label** l : labels) *l = canvas->node->CreateChild("L" + std::to_string(i++))->AddComponent<engine::Label>();
    }
};

TEST_F(HealthFiguresScene, ShowsTheFiguresAndADashUntilThereIsASleepRhythm) {
    scene.Begin();
    EXPECT_EQ(figures->bodyText->text, "18.0°");
    EXPECT_EQ(figures->energyText->text, "100 / 100");
    EXPECT_EQ(figures->waterText->text, "100 / 100");
    EXPECT_EQ(figures->bedtimeText->text, "—");
    EXPECT_EQ(figures->faintText->text, "0 次");

    figures->bioClock = bio;
    sm->SetPlayerEnergy(61.4f);
    sm->WeatherHotness = 29.25f;
    faint->FaintNumber() = 1;
    scene.Tick(0.1f);
    EXPECT_EQ(figures->bedtimeText->text, "明天 2点整");
    EXPECT_EQ(figures->energyText->text, "61 / 100");
    // 29.25 is exact in binary and lies midway, so rounding halves to even would give 29.2; the
    // expected text has the half going up.
    EXPECT_EQ(figures->surroundText->text, "29.3°");
    EXPECT_EQ(figures->faintText->text, "1 次");
}

TEST_F(HealthFiguresScene, AClosedPageIsLeftAloneAndCatchesUpWhenShown) {
    scene.Begin();
    canvas->enabled = false;
    sm->SetPlayerWater(40.0f);
    scene.Tick(0.1f);
    // The water is already 40, but the tick leaves the label of a disabled canvas untouched.
    EXPECT_EQ(figures->waterText->text, "100 / 100");
    canvas->enabled = true;
    scene.Tick(0.1f);
    EXPECT_EQ(figures->waterText->text, "40 / 100");
    // The day turning over changes the words of the same bedtime.
    figures->bioClock = bio;
    scene.Tick(0.1f);
    EXPECT_EQ(figures->bedtimeText->text, "明天 2点整");
    sm->Set_cTime(ClockTime(1, 0, 5));
    // A tick of no length still refreshes. The bedtime itself has not changed, so the refresh must
    // also notice the new day.
    scene.Tick(0.0f);
    EXPECT_EQ(figures->bedtimeText->text, "今天 2点整");
}

}  // namespace
