/*
 * Runs one stamina quest from the button press to the stone reward. OnButtonClick takes the
 * stamina, moves game time on and starts the run; while the run lasts, CheckTimeLeft follows each
 * time change and pays once the run reports its end.
 */
#include "game/sidegame/DailyQuest.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/sidegame/SideGameContent.h"
#include "game/feedback/Feedback.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/StoneManager.h"

namespace game {

void DailyQuest::Bind(DailyQuestManager* pool, const QuestContent& quest) {
    manager = pool;
    stoneReceive = quest.stoneReceive;
    costStrength = quest.costStrength;
    CostTime = quest.CostTime;
}

void DailyQuest::Show(engine::Label* time, engine::Label* cost, engine::Image* front, engine::Button* start) {
    timeText = time;
    strengthText = cost;
    FrontImage = front;
    button = start;
}

// The wallet and the status manager are copied from the quest pool, so the pool must be bound
// before this runs. The labels are written only here, so cost and length must be set by then too.
void DailyQuest::Awake() {
    if (manager) {
        stoneManager = manager->stoneManager;
        statusManager = manager->statusManager;
    }
    if (timeText) timeText->text = CostTime.ToCostTimeString();
    if (strengthText) strengthText->text = std::to_string(costStrength) + "体力";
    if (button) button->onClick.Add(this, &DailyQuest::OnButtonClick);
}

void DailyQuest::OnDestroy() {
    if (button) button->onClick.Remove(this, &DailyQuest::OnButtonClick);
    if (run_.Running() && statusManager) statusManager->TimeChangeEvent.Remove(this, &DailyQuest::CheckTimeLeft);
}

// The busy test comes before the payment because ChangeStrengthValue takes the stamina as soon as
// it succeeds. With a cost of 30 and 20 in the pool it refuses, and neither time nor stamina
// changes.
void DailyQuest::OnButtonClick() {
    if (!manager || !statusManager) return;
    std::string busy;
    if (!statusManager->IsNotBusy(busy)) {
        Feedback::Refuse(IconType::game, "主人，" + busy);
        return;
    }
    if (!manager->ChangeStrengthValue(-static_cast<float>(costStrength))) {
        Feedback::Refuse(IconType::game, "主人，体力不够啦，请等待体力恢复吧！", Feedback::kDefaultStay);
        return;
    }
    Feedback::Play("ButtonClick");
    statusManager->AddTime(CostTime);
    // The handler is added only when the run reports that it started, which pairs it with the
    // single removal at the end of the run or in OnDestroy.
    if (run_.Start(statusManager->NowTime(), CostTime, FrontImage, button)) {
        statusManager->TimeChangeEvent.Add(this, &DailyQuest::CheckTimeLeft);
    }
}

int DailyQuest::MinutesLeft() const { return statusManager ? run_.MinutesLeft(statusManager->NowTime()) : 0; }

// The run reads the clock the event has just moved; the span itself is not needed.
void DailyQuest::CheckTimeLeft(ClockTime /*diffTime*/) {
    if (!statusManager) return;
    if (!run_.Step(statusManager->NowTime(), FrontImage)) return;

    Feedback::Play("Ok");
    if (stoneManager) stoneManager->ChangeStone(stoneReceive);
    // Unsubscribing ends the run's share in time changes, so the stones are paid once per run and
    // the next start can add the handler afresh.
    if (statusManager) statusManager->TimeChangeEvent.Remove(this, &DailyQuest::CheckTimeLeft);
    run_.Finish(FrontImage, button);
}

}  // namespace game
