/*
 * Drives a collapse and the game's endings through a real scene, ticked frame by frame, and checks
 * what the player would see. A body value at zero leads from StatusManager to FaintManager, which
 * shows its screen and later resets the body or, at the fourth faint, hands over to GameEnd.
 * GameEnd waits, fades its screen in, shows its text and then enables its buttons. The tests read
 * these phases off canvas alpha, visible character counts and the interactable flag. The clock and
 * the music stop meanwhile, and after a faint the clock resumes only if the player's switch is on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/FaintManager.h"
#include "game/core/GameEnd.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/views/GameSetting.h"
#include "tests/game/core/TestSound.h"

using game::ClockTime;
using game::FaintManager;
using game::FourStatuses;
using game::GameEnd;
using game::StatusManager;

namespace {

// The manager with its faint screen and ending screen, wired as the scene builder does.
struct Fixture {
    // Members are destroyed in reverse order of declaration, so the scene and its components go
    // before the state they point to. Keep state above scene.
    game_test::TestSound sound;
    game::GameState state;
    engine::Scene scene{"Test", nullptr, 7};
    StatusManager* sm = nullptr;
    FaintManager* faint = nullptr;
    GameEnd* end = nullptr;
    engine::Node* faintScreen = nullptr;
    engine::CanvasGroup* faintGroup = nullptr;
    engine::Label* faintText = nullptr;
    engine::Node* endScreen = nullptr;
    engine::CanvasGroup* endGroup = nullptr;
    engine::Label* endText = nullptr;
    engine::Image* endImage = nullptr;

    Fixture() {
        sound.Attach(scene, {"CantTip"});
        sound.audio->IsOkPlayBgm = true;
        sm = scene.CreateNode("Statue")->AddComponent<StatusManager>();
        sm->state = &state;
        faint = scene.CreateNode("Faint")->AddComponent<FaintManager>();
        end = scene.CreateNode("End")->AddComponent<GameEnd>();

        faintScreen = scene.CreateNode("FaintScreen");
        faintGroup = faintScreen->AddComponent<engine::CanvasGroup>();
        faintText = faintScreen->CreateChild("Message")->AddComponent<engine::Label>();
        faintText->text = "你<color=#B01C08FF>晕倒</color>了";  // four characters once markup is gone

        endScreen = scene.CreateNode("EndScreen");
        endGroup = endScreen->AddComponent<engine::CanvasGroup>();
        endText = endScreen->CreateChild("Text")->AddComponent<engine::Label>();
        endImage = endScreen->CreateChild("Picture")->AddComponent<engine::Image>();

        sm->faintManager = faint;
        sm->gameEnd = end;
        faint->canvasObj = faintScreen;
        faint->canvasGroup = faintGroup;
        faint->faintText = faintText;
        faint->statusManager = sm;
        faint->gameEnd = end;
        faint->state = &state;
        end->cg = endGroup;
        end->canvasObj = endScreen;
        end->EndImage = endImage;
        end->EndText = endText;
        end->statusManager = sm;
        // The sprite and text lists are read with the same index, which is the ending's number:
        // the tests reach 0 through the air conditioner, 1 through day thirty and 2 through the
        // fourth faint. Entry 5 is shown after ending 1 as its epilogue.
        end->EndSpritesList = {"end_ac", "end_time", "end_faint", "end_cards", "end_date", "end_epilogue"};
        end->EndTextList = {"凉快", "三十天", "病倒", "集齐", "约会", "尾声到了"};
        end->typeList = {sound.Clip("Tick1"), sound.Clip("Tick2"), sound.Clip("Tick3")};
        // Begin must follow the wiring. Nothing in this constructor hides the two screens, yet
        // ScreensStartHidden finds them hidden, and the components could not have done it on being
        // added because canvasObj was still null.
        scene.Begin();
    }

    // Runs frames of dt until pred holds; returns the seconds it took (or -1).
    float RunUntil(const std::function<bool()>& pred, float dt = 1.0f / 64.0f, float limit = 30.0f) {
        // The predicate is tested before each tick, so a condition that already holds returns 0
        // without moving the scene. The default step of 1/64 is exact in binary, so t adds up
        // without rounding error.
        for (float t = 0.0f; t <= limit; t += dt) {
            if (pred()) return t;
            scene.Tick(dt);
        }
        // A predicate that is false throughout turns this into a plain wait, in which case the -1
        // is ignored. The bound is inclusive: a limit of 1.0 at 1/64 runs 65 ticks, and one of 0.1
        // runs 7.
        return -1.0f;
    }
};

}  // namespace

TEST(FaintManager, ScreensStartHidden) {
    Fixture f;
    EXPECT_FALSE(f.faintScreen->activeSelf());
    EXPECT_FALSE(f.endScreen->activeSelf());
    EXPECT_FLOAT_EQ(f.endGroup->alpha, 0.0f);
    EXPECT_FALSE(f.endGroup->blocksRaycasts);
    EXPECT_FALSE(f.endGroup->interactable);
}

TEST(FaintManager, RunningOutStopsPlayTypesTheMessageAndResetsTheBody) {
    Fixture f;
    bool reported = false;
    f.sm->AddTime(120);
    // No frame is ticked between starting this pass and the collapse, so the callback can only
    // have come from the faint stopping the pass, not from the pass reaching its end.
    f.sm->SetStatuses(FourStatuses(0, 0, -1, 0), false, [&](FourStatuses) { reported = true; });
    // Stops at 35, above the low-energy limit of 30, so that the next call crosses the limit and
    // the zero mark in one step. The -3 is clamped to 0.
    f.sm->SetPlayerEnergy(35.0f);
    f.sm->SetPlayerEnergy(-3.0f);
    EXPECT_FLOAT_EQ(f.sm->PlayerEnergy(), 0.0f);
    EXPECT_FALSE(f.sm->Body().energyAlarmReady);  // the crossing warned on the way down
    EXPECT_TRUE(f.faint->isFaint);
    EXPECT_EQ(f.faint->FaintNumber(), 1);
    EXPECT_TRUE(reported);  // the running activity ended
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    EXPECT_FALSE(f.sm->IsTimeNaturalPass());
    EXPECT_TRUE(f.faintScreen->activeSelf());
    EXPECT_FALSE(f.sound.audio->IsOkPlayBgm);  // music pauses
    EXPECT_FLOAT_EQ(f.faintGroup->alpha, 0.0f);
    EXPECT_FALSE(f.faintGroup->interactable);
    EXPECT_TRUE(f.faintGroup->blocksRaycasts);
    EXPECT_EQ(f.faintText->maxVisibleCharacters, 0);

    // More running out while the screen is up changes nothing.
    f.sm->SetPlayerWater(-1.0f);
    EXPECT_EQ(f.faint->FaintNumber(), 1);

    const float faded = f.RunUntil([&] { return f.faintGroup->alpha >= 1.0f; });
    // The tolerance of 0.02 allows for one frame of 1/64 s, about 0.016, since the fade can only
    // be seen to finish on a frame boundary.
    EXPECT_NEAR(faded, 2.0f, 0.02f);
    EXPECT_EQ(f.faintText->maxVisibleCharacters, 0);
    const int before = f.sm->NowTime().TransToMinutes();
    const float typed = f.RunUntil([&] { return f.faintGroup->interactable; });
    // The message has four visible characters at 0.1 s each, so typing takes 0.4 s. The button is
    // enabled on the frame that shows the last one, and the body has been reset by then.
    EXPECT_NEAR(typed, 4 * FaintManager::kTypeSeconds, 0.02f);
    EXPECT_EQ(f.faintText->maxVisibleCharacters, 4);
    EXPECT_FLOAT_EQ(f.sm->PlayerEnergy(), 80.0f);
    EXPECT_FLOAT_EQ(f.sm->PlayerHotness(), 22.0f);
    EXPECT_FLOAT_EQ(f.sm->PlayerWater(), 80.0f);
    EXPECT_EQ(f.sm->NowTime().TransToMinutes(), before);  // no game time during a faint

    f.faint->OnButtonClick();
    EXPECT_FALSE(f.faint->isFaint);
    EXPECT_FALSE(f.faintScreen->activeSelf());
    EXPECT_TRUE(f.sm->IsTimeNaturalPass());
    EXPECT_TRUE(f.sound.audio->IsOkPlayBgm);
}

TEST(FaintManager, RestoresTheNaturalFlowItFound) {
    Fixture f;
    // The switch is off before the faint begins. Dismissing the screen must release only the
    // faint's own stop, so the clock has to stay still afterwards rather than being turned on.
    f.sm->ToggleSetTimePass(false);  // e.g. switched off in the settings
    f.faint->StartFaint();
    f.RunUntil([&] { return f.faintGroup->interactable; });
    f.faint->OnButtonClick();
    EXPECT_FALSE(f.sm->IsTimeNaturalPass());
}

// The settings page opened over a faint: the two stops end in either order, the clock
// stands until both have, and then runs as the switch was left on the page.
TEST(FaintManager, TheSettingsPageOverAFaintReleasesToThePlayersSwitch) {
    struct Case {
        const char* name;
        bool faintEndsFirst;
        bool switchedOffOnThePage;
    };
    const std::vector<Case> cases = {
        {"the faint tapped away first", true, false},
        {"the page closed first", false, false},
        {"switched off on the page, the faint tapped away first", true, true},
        {"switched off on the page, the page closed first", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto* setting = f.scene.CreateNode("Setting")->AddComponent<game::GameSetting>();
        setting->statusManager = f.sm;
        setting->gameSettingPage = f.scene.CreateNode("SettingPage");
        setting->TimeCheckMate = f.scene.CreateNode("TimeCheck");
        f.RunUntil([] { return false; }, 1.0f / 64.0f, 0.1f);  // the page's Awake

        // Measures by ticking about a second of frames, so each call also advances the scene. A
        // stopped clock gives equal minutes before and after.
        const auto clockMoves = [&f] {
            const int before = f.sm->NowTime().TransToMinutes();
            f.RunUntil([] { return false; }, 1.0f / 64.0f, 1.0f);
            return f.sm->NowTime().TransToMinutes() > before;
        };
        f.faint->StartFaint();
        setting->OnSettingButtonClick();
        // Changes the player's switch while both stops are in force. Nothing is visible yet: the
        // new setting counts once the faint and the page have both let go.
        if (c.switchedOffOnThePage) setting->OnTimeButtonClicked();
        f.RunUntil([&] { return f.faintGroup->interactable; });
        if (c.faintEndsFirst) {
            f.faint->OnButtonClick();
        } else {
            setting->OnSettingQuit();
        }
        EXPECT_FALSE(f.sm->IsTimeNaturalPass());
        EXPECT_FALSE(clockMoves());  // the other stop still holds it
        if (c.faintEndsFirst) {
            setting->OnSettingQuit();
        } else {
            f.faint->OnButtonClick();
        }
        EXPECT_TRUE(f.sm->Clock().HeldNames().empty());
        EXPECT_EQ(f.sm->IsTimeSwitchOn(), !c.switchedOffOnThePage);
        EXPECT_EQ(f.sm->IsTimeNaturalPass(), !c.switchedOffOnThePage);
        EXPECT_EQ(clockMoves(), !c.switchedOffOnThePage);
    }
}

TEST(FaintManager, LongFrameRevealsSeveralCharactersAtOnce) {
    Fixture f;
    f.faint->StartFaint();
    f.RunUntil([&] { return f.faintGroup->alpha >= 1.0f; });
    // At 0.1 s per character, 0.35 s reveals three and leaves 0.05 s over. The fade ends exactly
    // on a frame (2 s is 128 frames of 1/64), so no time from it leaks into the typing.
    f.scene.Tick(0.35f);
    EXPECT_EQ(f.faintText->maxVisibleCharacters, 3);
    f.scene.Tick(0.06f);  // 0.05 carried + 0.06
    EXPECT_EQ(f.faintText->maxVisibleCharacters, 4);
}

TEST(FaintManager, FourthFaintEndsTheGameWithoutAFaintScreen) {
    Fixture f;
    // Each round must be finished and dismissed, because running out while the screen is up is not
    // counted. The reset to 80 water also shows that every one of these three faints was a normal
    // one.
    for (int i = 1; i <= 3; ++i) {
        f.sm->SetPlayerWater(-1.0f);
        ASSERT_TRUE(f.faint->isFaint) << i;
        f.RunUntil([&] { return f.faintGroup->interactable; });
        EXPECT_FLOAT_EQ(f.sm->PlayerWater(), 80.0f);
        f.faint->OnButtonClick();
    }
    EXPECT_EQ(f.faint->FaintNumber(), 3);
    // The count goes from 3 to 4 and the faint screen is skipped: isFaint stays false and ending 2
    // starts in the same call, with no tick in between.
    f.sm->SetPlayerEnergy(-1.0f);
    EXPECT_EQ(f.faint->FaintNumber(), 4);
    EXPECT_FALSE(f.faint->isFaint);
    EXPECT_FALSE(f.faintScreen->activeSelf());
    EXPECT_TRUE(f.end->IsEnd);
    EXPECT_EQ(f.endText->text, "病倒");
    EXPECT_EQ(f.endImage->sprite, "end_faint");
    // Every later call only counts.
    f.sm->SetPlayerEnergy(-1.0f);
    EXPECT_EQ(f.faint->FaintNumber(), 5);
    EXPECT_EQ(f.endText->text, "病倒");
}

TEST(FaintManager, SavedThirdFaintEndsAtTheNextOne) {
    Fixture f;
    // FaintNumber returns a reference, so a loaded count can be written straight in. StartFaint
    // then raises it to 4, which is past the three faints allowed.
    f.faint->FaintNumber() = 3;
    f.faint->StartFaint();
    EXPECT_TRUE(f.end->IsEnd);
    EXPECT_FALSE(f.faintScreen->activeSelf());
}

TEST(GameEnd, EndingWaitsFadesTypesAndThenOffersItsButtons) {
    Fixture f;
    f.end->StartGameEnd(2);
    EXPECT_TRUE(f.endScreen->activeSelf());
    // The screen takes taps from the first moment although it is still fully transparent, so
    // nothing beneath it can be pressed during the wait.
    EXPECT_TRUE(f.endGroup->blocksRaycasts);
    EXPECT_FALSE(f.endGroup->interactable);
    EXPECT_FLOAT_EQ(f.endGroup->alpha, 0.0f);
    EXPECT_EQ(f.endText->maxVisibleCharacters, 0);
    EXPECT_FALSE(f.sm->IsTimeNaturalPass());

    // Played hands over the clips heard so far and empties its list. Without this call, earlier
    // sounds would be counted among the typewriter ticks below.
    f.sound.Played();
    f.RunUntil([&] { return false; }, 1.0f / 64.0f, 4.9f);
    EXPECT_TRUE(f.sound.audio->IsOkPlayBgm);  // the music plays on through the wait
    const float shown = 4.9f + f.RunUntil([&] { return f.endGroup->alpha > 0.0f; });
    EXPECT_NEAR(shown, GameEnd::kWaitBeforeShow, 0.05f);
    EXPECT_FALSE(f.sound.audio->IsOkPlayBgm);
    const float faded = f.RunUntil([&] { return f.endGroup->alpha >= 1.0f; });
    EXPECT_NEAR(faded, 2.0f, 0.05f);
    const float typed = f.RunUntil([&] { return f.endGroup->interactable; });
    EXPECT_NEAR(typed, 2 * GameEnd::kTypeSeconds, 0.05f);
    EXPECT_EQ(f.endText->maxVisibleCharacters, 2);
    EXPECT_EQ(f.endText->text, "病倒");
    // One typewriter tick from the list per character.
    const auto ticks = f.sound.Played();
    ASSERT_EQ(ticks.size(), 2u);
    // rfind with position 0 is a prefix test, so any of the three tick clips is accepted and the
    // test does not depend on which one was picked.
    for (const auto& t : ticks) EXPECT_EQ(t.rfind("Tick", 0), 0u) << t;

    // A second ending never replaces the first.
    f.end->StartGameEnd(0);
    EXPECT_EQ(f.endText->text, "病倒");
    EXPECT_EQ(f.endImage->sprite, "end_faint");
}

TEST(GameEnd, TimeLimitEndingIsFollowedByTheEpilogue) {
    Fixture f;
    f.end->StartGameEnd(1);
    const float typed = f.RunUntil([&] { return f.endText->maxVisibleCharacters == 3; });
    EXPECT_NEAR(typed, 5.0f + 2.0f + 3 * GameEnd::kTypeSeconds, 0.06f);
    EXPECT_FALSE(f.endGroup->interactable);  // the epilogue comes first
    const float swapped = f.RunUntil([&] { return f.endText->text == "尾声到了"; });
    EXPECT_NEAR(swapped, GameEnd::kWaitBeforeEpilogue, 0.05f);
    EXPECT_EQ(f.endImage->sprite, "end_epilogue");
    // The epilogue is not typed. Its four characters are visible from the start and it comes in by
    // raising the colour alpha of text and picture, which is why alpha is still near zero here.
    EXPECT_EQ(f.endText->maxVisibleCharacters, 4);  // all at once
    EXPECT_LT(f.endText->color.a, 0.05f);
    const float faded = f.RunUntil([&] { return f.endGroup->interactable; });
    EXPECT_NEAR(faded, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(f.endText->color.a, 1.0f);
    EXPECT_FLOAT_EQ(f.endImage->color.a, 1.0f);
}

TEST(GameEnd, DayThirtyEndsThePassAndStartsEndingOneOnce) {
    Fixture f;
    bool reported = false;
    f.sm->Set_cTime(ClockTime(29, 23, 50));
    f.sm->AddTime(60);
    f.sm->SetStatuses(FourStatuses(0, 0, -5, 0), false, [&](FourStatuses) { reported = true; });
    // The pass needs ten game minutes to reach midnight. The loop leaves on the ending and is
    // capped at 20 frames, so a missing ending fails the ASSERT instead of hanging.
    for (int i = 0; i < 20 && !f.end->IsEnd; ++i) f.scene.Tick(1.0f / 60.0f);
    ASSERT_TRUE(f.end->IsEnd);
    EXPECT_EQ(f.sm->NowTime().Days(), 30);
    EXPECT_TRUE(reported);
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    EXPECT_EQ(f.endText->text, "三十天");

    // Moving on inside day 30 does not ask again.
    f.end->IsEnd = false;
    f.sm->SetNowTime(ClockTime(30, 5, 0));
    EXPECT_FALSE(f.end->IsEnd);
    // A jump from day 29 straight into day 31 is entering the end as well.
    f.sm->Set_cTime(ClockTime(29, 10, 0));
    f.sm->SetNowTime(ClockTime(31, 0, 0));
    EXPECT_TRUE(f.end->IsEnd);
}

TEST(GameEnd, AirConditionerStartsEndingZero) {
    Fixture f;
    f.end->OnGetAirConditioner(7);
    EXPECT_TRUE(f.end->IsEnd);
    EXPECT_EQ(f.endText->text, "凉快");
}

TEST(GameEnd, MissingSceneTextsShowEmptyRatherThanFailing) {
    Fixture f;
    f.end->EndTextList.resize(2);
    f.end->EndSpritesList.clear();
    // Index 4 lies beyond both lists, which now hold two texts and no sprites. The lookup has to
    // give empty strings.
    f.end->StartGameEnd(4);
    EXPECT_EQ(f.endText->text, "");
    EXPECT_EQ(f.endImage->sprite, "");
    // RunUntil returns -1 on running out of time, so any value from 0 up means the buttons were
    // enabled, even with no characters to type.
    EXPECT_GE(f.RunUntil([&] { return f.endGroup->interactable; }), 0.0f);
}
