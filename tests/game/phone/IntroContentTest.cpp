/*
 * Plays the intro through its steps, Conversation, Transition, Guide and Done, and checks what is
 * visible, heard and allowed at each. The Intro helper builds the scene and wires the component,
 * Begin starts it, and Frames advances time, while the tests call the click handlers directly. Two
 * things are held back until Done: the natural passing of game time and the background music. The
 * tests reach Done by reading every guide page, by skipping, by tapping during the transition, and
 * by starting with an intro already seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/views/IntroContent.h"
#include "tests/game/core/TestSound.h"

using game::IntroContent;
using Step = IntroContent::Step;

namespace {

// Five bubbles, three guide pages, a second between bubbles; frames of 1/64 s.
struct Intro {
    // Members are destroyed in reverse order, so the scene goes first and the state its
    // StatusManager points to outlives it.
    game_test::TestSound sound;
    game::GameState state;
    engine::Scene scene{"Intro", nullptr, 1};
    game::StatusManager* statues = nullptr;
    IntroContent* intro = nullptr;

    explicit Intro(int bubbles = 5, int pages = 3) {
        sound.Attach(scene, {"SendMessage", "ReceiveMessage", "EnterA", "Quit"});
        // Music starts out forbidden, so finding it allowed later proves that the intro released
        // it.
        sound.audio->IsOkPlayBgm = false;
        statues = scene.CreateNode("Systems")->AddComponent<game::StatusManager>();
        statues->state = &state;
        engine::Node* canvas = scene.CreateNode("Intro");
        intro = canvas->AddComponent<IntroContent>();
        intro->canvas = canvas;
        intro->introCanvasGroup = canvas->AddComponent<engine::CanvasGroup>();
        intro->IntroPanelObj = canvas->CreateChild("Conversation");
        intro->conversationRect = &intro->IntroPanelObj->rect;
        for (int i = 0; i < bubbles; ++i) {
            intro->ConversationList.push_back(intro->IntroPanelObj->CreateChild("Bubble" + std::to_string(i)));
        }
        engine::Node* guide = scene.CreateNode("Guide");
        intro->guideCanvasObj = guide;
        intro->guideCanvasGroup = guide->AddComponent<engine::CanvasGroup>();
        for (int i = 0; i < pages; ++i) intro->guidList.push_back(guide->CreateChild("Page" + std::to_string(i)));
        intro->statusManager = statues;
        // Both times are whole numbers of 1/64 s frames, 64 and 32, and exact in binary, so the
        // tests can name the precise frame of each change.
        intro->AppearTime = 1.0f;
        intro->DisappearTime = 0.5f;
    }
    // Kept apart from the constructor so a test can still change the component first, as
    // ASeenIntroDoesNotPlay does with IsFirstIntro.
    void Begin() {
        scene.Begin();
    }
    // Counts each bubble's own active flag, so the number stays meaningful after the canvas above
    // them has been switched off.
    int Shown() const {
        int n = 0;
        for (const engine::Node* b : intro->ConversationList) n += b->activeSelf() ? 1 : 0;
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 64.0f);
    }
};

}  // namespace

TEST(IntroContent, BubblesComeASecondApartWithAlternatingSoundsThenTheGuide) {
    Intro t;
    t.Begin();
    EXPECT_FALSE(t.statues->IsTimeNaturalPass());
    EXPECT_EQ(t.intro->CurrentStep(), Step::Conversation);
    std::vector<int> shownAt;  // frame of each new bubble
    int shown = t.Shown();
    ASSERT_EQ(shown, 1);
    // The first bubble appears during Begin itself, before any frame has run.
    shownAt.push_back(0);
    int frame = 0;
    // The frame limit keeps the test from hanging if the conversation never ends.
    while (t.intro->CurrentStep() == Step::Conversation && frame < 1000) {
        t.Frames(1);
        ++frame;
        if (t.Shown() > shown) {
            shown = t.Shown();
            shownAt.push_back(frame);
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{0, 64, 128, 192, 256}));
    // The fifth bubble, shown at frame 256, gets its full second too: 256 + 64 = 320.
    EXPECT_EQ(frame, 320);  // the transition begins at 5 s
    EXPECT_EQ(t.sound.Played(), (std::vector<std::string>{"SendMessage", "ReceiveMessage", "SendMessage",
                                                          "ReceiveMessage", "SendMessage"}));
    // The guide and its first page are switched on as the transition begins, not when it ends.
    EXPECT_TRUE(t.intro->guideCanvasObj->activeSelf());
    EXPECT_TRUE(t.intro->guidList[0]->activeSelf());

    t.Frames(40);  // the half-second transition is over
    EXPECT_EQ(t.intro->CurrentStep(), Step::Guide);
    EXPECT_FALSE(t.intro->canvas->activeSelf());
    EXPECT_FLOAT_EQ(t.intro->guideCanvasGroup->alpha, 1.0f);
    // Reaching the guide is not the end of the intro: music and game time stay held until the last
    // page is left.
    EXPECT_FALSE(t.sound.audio->IsOkPlayBgm);
    EXPECT_FALSE(t.statues->IsTimeNaturalPass());

    // Three pages take three clicks: two turn the page and the third closes the guide.
    t.intro->OnGuidePanelClick();
    EXPECT_TRUE(t.intro->guidList[1]->activeSelf());
    EXPECT_FALSE(t.intro->guidList[0]->activeSelf());
    t.intro->OnGuidePanelClick();
    EXPECT_TRUE(t.intro->guidList[2]->activeSelf());
    EXPECT_FALSE(t.statues->IsTimeNaturalPass());
    t.intro->OnGuidePanelClick();  // the last page: the game begins
    EXPECT_FALSE(t.intro->guideCanvasObj->activeSelf());
    EXPECT_TRUE(t.statues->IsTimeNaturalPass());
    EXPECT_TRUE(t.sound.audio->IsOkPlayBgm);
    EXPECT_EQ(t.intro->CurrentStep(), Step::Done);
    // The record was emptied by the earlier check, so these are the clicks alone, the closing one
    // included.
    EXPECT_EQ(t.sound.Played(), (std::vector<std::string>{"EnterA", "EnterA", "EnterA"}));
}

TEST(IntroContent, SkipEndsEverythingAtOnce) {
    Intro t;
    t.Begin();
    // Past frame 64, so the second bubble is out and the third is still to come.
    t.Frames(70);
    t.intro->OnSkipClick();
    EXPECT_EQ(t.intro->CurrentStep(), Step::Done);
    EXPECT_FALSE(t.intro->canvas->activeSelf());
    EXPECT_FALSE(t.intro->guideCanvasObj->activeSelf());
    EXPECT_TRUE(t.statues->IsTimeNaturalPass());
    EXPECT_TRUE(t.sound.audio->IsOkPlayBgm);
    const int shown = t.Shown();
    // 70 + 200 frames would pass the fifth bubble at 256, so a conversation still running would
    // show up in the count.
    t.Frames(200);
    EXPECT_EQ(t.Shown(), shown);  // the chat stopped with the skip
}

// Tapping through every guide page while the chat still flies into the phone starts the
// game for good: the fly-in does not run on and put the intro back at the guide. The taps
// come on the transition's first frame and on its last.
TEST(IntroContent, TappingThroughTheGuideDuringTheFlyInEndsTheIntro) {
    // The transition lasts 32 frames from frame 320, so 31 frames in is the last one before the
    // step would turn to Guide.
    for (const int intoTransition : {0, 31}) {
        SCOPED_TRACE(intoTransition);
        Intro t;
        t.Begin();
        t.Frames(320 + intoTransition);
        ASSERT_EQ(t.intro->CurrentStep(), Step::Transition);
        for (int i = 0; i < 3; ++i) t.intro->OnGuidePanelClick();
        EXPECT_EQ(t.intro->CurrentStep(), Step::Done);
        // Long enough for what was left of the fly-in to finish, had it kept running.
        t.Frames(100);
        EXPECT_EQ(t.intro->CurrentStep(), Step::Done);
        EXPECT_FALSE(t.intro->canvas->activeSelf());
        EXPECT_FALSE(t.intro->guideCanvasObj->activeSelf());
        EXPECT_FLOAT_EQ(t.intro->introCanvasGroup->alpha, 0.0f);
        EXPECT_TRUE(t.statues->IsTimeNaturalPass());
        EXPECT_TRUE(t.sound.audio->IsOkPlayBgm);
    }
}

TEST(IntroContent, ASeenIntroDoesNotPlay) {
    Intro seen;
    // Has to be set before Begin, where the component decides whether to play.
    seen.intro->IsFirstIntro = false;
    seen.Begin();
    EXPECT_EQ(seen.intro->CurrentStep(), Step::Done);
    EXPECT_FALSE(seen.intro->canvas->activeSelf());
    EXPECT_TRUE(seen.sound.audio->IsOkPlayBgm);  // a loaded game has its music at once
    EXPECT_TRUE(seen.statues->IsTimeNaturalPass());
}
