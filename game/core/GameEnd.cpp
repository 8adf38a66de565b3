/*
 * Runs the closing screen of a game as one sequence: stop the clock, wait, fade in, type the text,
 * then unlock the buttons. StartGameEnd is the single way in, also for the possession event, and
 * IsEnd lets it through once. Ending index 1 continues into Epilogue, which reuses the same text
 * and picture and takes over unlocking the buttons.
 */
#include "game/core/GameEnd.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/feedback/AudioManager.h"
#include "game/ui/ScreenMessageLayout.h"

namespace game {

namespace {

// Scene data may hold fewer entries than there are endings; a missing one shows empty
// rather than reading past the list.
const std::string& At(const std::vector<std::string>& list, int index) {
    // Static because a reference is returned; a local string would be gone by the time the caller
    // reads it.
    static const std::string empty;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return empty;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

void GameEnd::Awake() {
    if (cg) {
        cg->alpha = 0.0f;
        cg->blocksRaycasts = false;
        cg->interactable = false;
    }
    if (canvasObj) canvasObj->SetActive(false);
    if (airConditionerPossessed) airConditionerPossessed->Add(this, &GameEnd::OnGetAirConditioner);
}

void GameEnd::OnDestroy() {
    // Undoes the subscription made in Awake, so the event keeps no handler on a destroyed
    // component.
    if (airConditionerPossessed) airConditionerPossessed->Remove(this, &GameEnd::OnGetAirConditioner);
}

// IsEnd is set before the sequence starts and not cleared here, so a later call changes neither
// EndIndex nor the screen.
void GameEnd::StartGameEnd(int index) {
    if (IsEnd) return;
    IsEnd = true;
    EndIndex = index;
    StartSequence(Ending(index));
}

void GameEnd::OnGetAirConditioner(int /*index*/) { StartGameEnd(0); }

// Only sets the sizes aimed for; SetDirty marks the layout so that they are taken up.
void GameEnd::ChangeLayoutByMobile() {
    if (!layout) return;
    layout->fontSize = portraitLayout ? 48.0f : 64.0f;
    layout->pictureScale = portraitLayout ? 0.5f : 1.0f;
    layout->SetDirty();
}

void GameEnd::PlayTypeSound() {
    if (typeList.empty() || !AudioManager::instance) return;
    const int pick = random().Range(0, static_cast<int>(typeList.size()));
    AudioManager::instance->PlayOneShot(typeList[static_cast<std::size_t>(pick)]);
}

engine::Sequence GameEnd::Ending(int index) {
    ChangeLayoutByMobile();
    // The game is over: time never runs again in this scene.
    if (statusManager) {
        statusManager->HoldClock(ClockHold::ending);  // never released: the game is over
        statusManager->StopTimePassing();
    }
    if (EndText) {
        EndText->text = At(EndTextList, index);
        EndText->maxVisibleCharacters = 0;
    }
    if (cg) {
        cg->alpha = 0.0f;
        cg->blocksRaycasts = true;
        cg->interactable = false;
    }
    if (EndImage) EndImage->sprite = At(EndSpritesList, index);
    if (canvasObj) canvasObj->SetActive(true);

    // Invisible but already swallowing taps, so nothing can be started meanwhile.
    co_await engine::WaitSeconds(kWaitBeforeShow);

    // The music plays on through the wait and stops as the fade begins.
    if (AudioManager::instance) AudioManager::instance->SetBgmPlayable(false);

    for (float t = 0.0f; t < AppearTime;) {
        t += co_await engine::NextFrame();
        if (cg) cg->alpha = t / AppearTime;
    }
    if (cg) cg->alpha = 1.0f;

    if (EndText) {
        const int total = EndText->DisplayableCharacterCount();
        float time = 0.0f;
        for (int visible = 0; visible < total;) {
            // The tick comes first and its character follows once 0.15 s have gathered. A 0.5 s
            // frame yields three characters and keeps 0.05 s.
            PlayTypeSound();
            // Leftover time carries, so a long frame types several characters at once.
            while (time < kTypeSeconds) time += co_await engine::NextFrame();
            time -= kTypeSeconds;
            EndText->maxVisibleCharacters = ++visible;
        }
    }

    // For index 1 the buttons stay locked here; Epilogue unlocks them at its end.
    if (index == 1) {
        co_await Epilogue();
    } else if (cg) {
        cg->interactable = true;
    }
}

engine::Sequence GameEnd::Epilogue() {
    co_await engine::WaitSeconds(kWaitBeforeEpilogue);
    if (EndText) {
        // The group is already fully visible, so text and picture are made transparent themselves
        // before their content changes, and fade in through their own colours.
        EndText->color = EndText->color.WithAlpha(0.0f);
        EndText->text = At(EndTextList, kEpilogueIndex);
        // The epilogue text is not typed: the limit is raised to its full length, since the old
        // one belongs to the previous text.
        EndText->maxVisibleCharacters = EndText->DisplayableCharacterCount();
    }
    if (EndImage) {
        EndImage->color = EndImage->color.WithAlpha(0.0f);
        EndImage->sprite = At(EndSpritesList, kEpilogueIndex);
    }
    for (float t = 0.0f; t < AppearTime;) {
        t += co_await engine::NextFrame();
        const float alpha = t / AppearTime;
        if (EndText) EndText->color = EndText->color.WithAlpha(alpha);
        if (EndImage) EndImage->color = EndImage->color.WithAlpha(alpha);
    }
    // Ends the fade at exactly 1, also when AppearTime is 0 and the loop never runs.
    if (EndText) EndText->color = EndText->color.WithAlpha(1.0f);
    if (EndImage) EndImage->color = EndImage->color.WithAlpha(1.0f);
    if (cg) cg->interactable = true;
}

}  // namespace game
