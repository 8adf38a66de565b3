#include "game/sidegame/jail.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatueManager.h"
#include "game/feedback/Feedback.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/StoneManager.h"

namespace game {

namespace {

// Playing counts as tiring for the body check; the run itself changes no status.
constexpr FourStatues kPlayingCost{0.0f, 0.0f, -1.0f, 0.0f};

}  // namespace

void jail::Awake() {
    if (manager) {
        stoneManager = manager->stoneManager;
        statueManager = manager->statueManager;
    }
    if (timeText) timeText->text = CostTime.ToCostTimeString();
    WriteName();
    if (button) button->onClick.Add(this, &jail::OnButtonClick);
}

void jail::OnDestroy() {
    if (button) button->onClick.Remove(this, &jail::OnButtonClick);
    if (run_.Running() && statueManager) statueManager->TimeChangeEvent.Remove(this, &jail::CheckTimeLeft);
}

bool jail::Restore(int savedLayer) {
    if (savedLayer < 1) return false;
    Progress().layer = savedLayer;
    WriteName();
    return true;
}

void jail::OnButtonClick() {
    if (!statueManager) return;
    std::string busy;
    if (!statueManager->IsNotBusy(busy)) {
        Feedback::Refuse(IconType::game, "主人," + busy, Feedback::kDefaultStay);
        return;
    }
    // Hours bent over the phone are no rest: a player too worn out for any other
    // activity is too worn out for this one.
    std::string body;
    if (!statueManager->StatueCheck(kPlayingCost, body)) {
        Feedback::Refuse(IconType::game, "主人," + body);
        return;
    }
    Feedback::Play("ButtonClick");
    statueManager->AddTime(CostTime);
    // A new tap starts the run afresh from the clock as it is now.
    const bool wasRunning = run_.Running();
    run_ = TimedRun::Begin(statueManager->NowTime(), CostTime.TransToMinutes());
    if (FrontImage) FrontImage->SetFillAmount(1.0f);
    if (!wasRunning) statueManager->TimeChangeEvent.Add(this, &jail::CheckTimeLeft);
    if (button) button->interactable = false;
}

int jail::MinutesLeft() const { return statueManager ? run_.MinutesLeft(statueManager->NowTime()) : 0; }

// The run reads the clock the event has just moved; the span itself is not needed.
void jail::CheckTimeLeft(ClockTime /*diffTime*/) {
    if (!statueManager) return;
    const ClockTime now = statueManager->NowTime();
    if (FrontImage) FrontImage->SetFillAmount(run_.Remaining(now));
    if (!run_.Done(now)) return;

    Feedback::Play("Ok");
    if (stoneManager) stoneManager->ChangeStone(random().Range(0, stoneReceive + 1));
    if (statueManager) statueManager->TimeChangeEvent.Remove(this, &jail::CheckTimeLeft);
    run_.Stop();
    if (FrontImage) FrontImage->SetFillAmount(1.0f);
    if (button) button->interactable = true;
    Progress().layer += 1;
    WriteName();
}

void jail::WriteName() {
    if (nameText) nameText->text = "无尽深渊" + std::to_string(Progress().layer) + "层";
}

}  // namespace game
