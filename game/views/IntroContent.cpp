/*
 * Runs the first-run introduction as a small state machine: Start either goes straight to Done or
 * starts the Conversation sequence, which plays the chat, flies it into the phone and leaves the
 * guide waiting for taps. The clock hold and the silenced music outlast that sequence; Finish,
 * reached by the last guide tap or by a skip, undoes both. step_ decides which clicks count, and
 * running_ holds the sequence's id while there is one to stop.
 */
#include "game/views/IntroContent.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StatusManager.h"
#include "game/persistence/GameLoader.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/Feedback.h"

namespace game {

namespace {

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void IntroContent::MusicOn() {
    if (AudioManager::instance) AudioManager::instance->SetBgmPlayable(true);
}

void IntroContent::Start() {
    if (guideButton) guideButton->onClick.Add(this, &IntroContent::OnGuidePanelClick);
    for (engine::Button* skip : skipButtons) {
        if (skip) skip->onClick.Add(this, &IntroContent::OnSkipClick);
    }
    if (GameLoader::IsSaveOk()) IsFirstIntro = GameLoader::autoSave.IsFirstIntro;
    // Saves on disk the game cannot open this time belong to a player who has been here.
    if (GameLoader::SavesLeftOnDisk()) IsFirstIntro = false;
    if (IsFirstIntro) {
        running_ = StartSequence(Conversation());
        return;
    }
    MusicOn();
    Show(guideCanvasObj, false);
    Show(canvas, false);
    step_ = Step::Done;
}

engine::Sequence IntroContent::Conversation() {
    step_ = Step::Conversation;
    if (introCanvasGroup) {
        introCanvasGroup->alpha = 1.0f;
        introCanvasGroup->blocksRaycasts = true;
    }
    Show(IntroPanelObj, true);
    Show(guideCanvasObj, false);
    Show(canvas, true);
    // Kept before anything moves the chat: the flight starts from here and CloseChat puts the chat
    // back here.
    if (conversationRect) ogPosition = conversationRect->anchoredPosition;
    if (statusManager) statusManager->HoldClock(ClockHold::intro);
    // The music waits for the end of the guide.
    if (AudioManager::instance) AudioManager::instance->SetBgmPlayable(false);
    for (engine::Node* bubble : ConversationList) Show(bubble, false);

    float t = 0.0f;
    for (std::size_t j = 0; j < ConversationList.size(); ++j) {
        if (engine::Node* bubble = ConversationList[j]) {
            // The side goes by position in the list, so a null entry still uses up a turn. It also
            // takes its AppearTime, since the wait stands outside this test.
            Feedback::Play(j % 2 == 0 ? "SendMessage" : "ReceiveMessage");
            bubble->SetActive(true);
            ++shownBubbles_;
        }
        while (t < AppearTime) t += co_await engine::NextFrame();
        // The surplus carries over so that the bubbles keep their pace at any frame rate: with
        // AppearTime 1.0 and frames of 0.3, four frames make 1.2, and the next bubble needs just
        // 0.8 more.
        t -= AppearTime;
    }

    guidNum = 0;
    for (engine::Node* page : guidList) Show(page, false);
    if (!guidList.empty()) Show(guidList[0], true);
    if (guideCanvasGroup) guideCanvasGroup->alpha = 0.0f;
    Show(guideCanvasObj, true);
    // From here guide taps count, although the chat is still flying.
    step_ = Step::Transition;

    // The chat's place on the screen and the phone's, in the chat's own canvas pixels.
    engine::Vector2 d{0.0f, 0.0f};
    if (camera && canvas && conversationRect) {
        const engine::Vector2 viewport = camera->WorldToViewport(phoneTransform);
        const engine::Vector2 size = canvas->rect.Size();
        // The viewport runs from 0 to 1, and taking off 0.5 measures from the middle of the
        // canvas: 0.75 across a canvas 1000 wide is 250 to the right.
        const engine::Vector2 target{(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
        d = {target.x - ogPosition.x, target.y - ogPosition.y};
    }
    t = 0.0f;
    while (t < DisappearTime) {
        // The square root makes the flight start fast and ease off: after a quarter of the time k
        // is 0.5, so the chat is halfway there at scale 0.875. A DisappearTime of 0 skips the
        // loop, and with it the division.
        const float k = std::sqrt(t / DisappearTime);
        if (introCanvasGroup) introCanvasGroup->alpha = std::sqrt(1.0f - t / DisappearTime);
        if (conversationRect) {
            conversationRect->anchoredPosition = {ogPosition.x + d.x * k, ogPosition.y + d.y * k};
            const float scale = 1.0f - 0.25f * k;
            conversationRect->localScale = {scale, scale};
        }
        if (guideCanvasGroup) guideCanvasGroup->alpha = k;
        t += co_await engine::NextFrame();
    }
    // The loop ends without drawing k = 1, so the full value is set here.
    if (guideCanvasGroup) guideCanvasGroup->alpha = 1.0f;
    CloseChat();
    step_ = Step::Guide;
    // Cleared so that Finish does not try to stop a sequence that has run out.
    running_ = 0;
}

void IntroContent::OnGuidePanelClick() {
    if (step_ != Step::Guide && step_ != Step::Transition) return;
    // With two pages, the first tap makes this 1 and shows the second page; the next makes it 2,
    // past the end, and finishes.
    ++guidNum;
    Feedback::Play("EnterA");
    if (guidNum < static_cast<int>(guidList.size())) {
        for (engine::Node* page : guidList) Show(page, false);
        Show(guidList[static_cast<std::size_t>(guidNum)], true);
        return;
    }
    Finish();
}

void IntroContent::SkipIn(engine::Scene& scene) {
    if (auto* intro = scene.FindComponent<IntroContent>(); intro && intro->step_ != Step::Done) intro->OnSkipClick();
}

void IntroContent::OnSkipClick() {
    // Before Start has chosen a path there is no clock hold or sequence to undo, and after Done it
    // has been undone already.
    if (step_ == Step::Done || step_ == Step::None) return;
    Feedback::Play("Quit");
    Finish();
}

// After a chat played to its end, Finish calls this a second time; it sets fixed values, so
// repeating it changes nothing.
void IntroContent::CloseChat() {
    if (introCanvasGroup) {
        introCanvasGroup->alpha = 0.0f;
        introCanvasGroup->blocksRaycasts = false;
    }
    if (conversationRect) {
        conversationRect->anchoredPosition = ogPosition;
        conversationRect->localScale = {1.0f, 1.0f};
    }
    Show(canvas, false);
}

// The last guide page can be tapped while the chat is still flying into the phone: the
// fly-in stops here too, or it would run on and put the finished intro back at the guide.
void IntroContent::Finish() {
    if (running_) StopSequence(running_);
    running_ = 0;
    CloseChat();
    MusicOn();
    Show(guideCanvasObj, false);
    if (statusManager) statusManager->ReleaseClock(ClockHold::intro);
    step_ = Step::Done;
}

}  // namespace game
