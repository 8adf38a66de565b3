/*
 * Counts a faint, then either hands over to the ending or runs the faint screen as a sequence
 * spread over frames. isFaint spans the whole time from StartFaint to OnButtonClick, which undoes
 * the clock hold and the music stop that Faint began.
 */
#include "game/core/FaintManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/GameEnd.h"
#include "game/core/StatusManager.h"
#include "game/feedback/AudioManager.h"

namespace game {

void FaintManager::Awake() {
    if (canvasObj) canvasObj->SetActive(false);
}

void FaintManager::StartFaint() {
    if (isFaint) return;
    // The count rises before the test: with three faints behind, this call makes it 4 and no faint
    // screen is started.
    if (++FaintNumber() >= 4) {
        if (gameEnd) gameEnd->StartGameEnd(2);
        return;
    }
    isFaint = true;
    StartSequence(Faint());
}

engine::Sequence FaintManager::Faint() {
    if (AudioManager::instance) AudioManager::instance->SetBgmPlayable(false);
    if (statusManager) {
        statusManager->HoldClock(ClockHold::faint);
        statusManager->StopTimePassing();
    }
    if (canvasGroup) {
        canvasGroup->alpha = 0.0f;
        canvasGroup->interactable = false;
        // Taps are caught from the start, while the button stays unusable until the message is
        // complete.
        canvasGroup->blocksRaycasts = true;
    }
    if (faintText) faintText->maxVisibleCharacters = 0;
    if (canvasObj) canvasObj->SetActive(true);

    for (float t = 0.0f; t < AppearTime;) {
        t += co_await engine::NextFrame();
        if (canvasGroup) canvasGroup->alpha = t / AppearTime;
    }
    // The last frame can carry t past AppearTime, so the fade is set to exactly 1.
    if (canvasGroup) canvasGroup->alpha = 1.0f;

    if (faintText) {
        const int total = faintText->DisplayableCharacterCount();
        int visible = 0;
        float time = 0.0f;
        while (visible < total) {
            time += co_await engine::NextFrame();
            // A long frame reveals as many characters as it covers; the rest carries on.
            while (time >= kTypeSeconds && visible < total) {
                // A 0.25 s frame shows two characters and leaves 0.05 s for the next.
                time -= kTypeSeconds;
                ++visible;
            }
            faintText->maxVisibleCharacters = visible;
        }
    }

    if (canvasGroup) canvasGroup->interactable = true;
    if (statusManager) {
        // Done while isFaint is still true, so a StartFaint call during the reset is ignored.
        statusManager->SetPlayerEnergy(80.0f);
        statusManager->SetPlayerHotness(22.0f);
        statusManager->SetPlayerWater(80.0f);
    }
}

void FaintManager::OnButtonClick() {
    isFaint = false;
    if (AudioManager::instance) AudioManager::instance->SetBgmPlayable(true);
    if (statusManager) statusManager->ReleaseClock(ClockHold::faint);
    if (canvasObj) canvasObj->SetActive(false);
}

}  // namespace game
