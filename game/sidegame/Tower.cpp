/*
 * Runs tower floors against the game clock. A tap checks that the player is free, adds the floor's
 * time, starts run_ and subscribes CheckTimeLeft, which steps the run on each time change until it
 * is over, then pays out and moves to the next floor. Bind and Show belong before Awake, which
 * takes the managers from the pool, fills the labels and hooks the button.
 */
#include "game/sidegame/Tower.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/sidegame/SideGameContent.h"
#include "game/feedback/Feedback.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/StoneManager.h"

namespace game {

void Tower::Bind(DailyQuestManager* pool, SideGameProgress* sideGame, const SideGameContent& content) {
    manager = pool;
    progress = sideGame;
    stoneReceive = content.towerStone;
    CostTime = content.towerTime;
}

void Tower::Show(engine::Label* time, engine::Label* name, engine::Image* front, engine::Button* start) {
    timeText = time;
    nameText = name;
    FrontImage = front;
    button = start;
}

void Tower::Awake() {
    if (manager) {
        stoneManager = manager->stoneManager;
        statusManager = manager->statusManager;
    }
    if (timeText) timeText->text = CostTime.ToCostTimeString();
    WriteName();
    if (button) button->onClick.Add(this, &Tower::OnButtonClick);
}

void Tower::OnDestroy() {
    if (button) button->onClick.Remove(this, &Tower::OnButtonClick);
    // CheckTimeLeft is subscribed only while a run is under way, so an idle tower has nothing to
    // remove.
    if (run_.Running() && statusManager) statusManager->TimeChangeEvent.Remove(this, &Tower::CheckTimeLeft);
}

bool Tower::Restore(int savedLayer) {
    if (savedLayer < 1) return false;
    Progress().layer = savedLayer;
    WriteName();
    return true;
}

void Tower::OnButtonClick() {
    if (!statusManager) return;
    std::string busy;
    if (!statusManager->IsNotBusy(busy)) {
        Feedback::Refuse(IconType::game, "主人，" + busy, Feedback::kDefaultStay);
        return;
    }
    Feedback::Play("ButtonClick");
    statusManager->AddTime(CostTime);
    if (run_.Start(statusManager->NowTime(), CostTime, FrontImage, button)) {
        statusManager->TimeChangeEvent.Add(this, &Tower::CheckTimeLeft);
    }
}

int Tower::MinutesLeft() const { return statusManager ? run_.MinutesLeft(statusManager->NowTime()) : 0; }

// The run reads the clock the event has just moved; the span itself is not needed.
void Tower::CheckTimeLeft(ClockTime /*diffTime*/) {
    if (!statusManager) return;
    // Until Step reports the end, a time change goes no further; the payout below happens once per
    // run.
    if (!run_.Step(statusManager->NowTime(), FrontImage)) return;

    Feedback::Play("Ok");
    // The upper bound is exclusive, hence the + 1: with stoneReceive at 300 the draw is 0 to 300.
    // A draw of 0 posts no gain notice.
    if (stoneManager) stoneManager->ChangeStone(random().Range(0, stoneReceive + 1));
    if (statusManager) statusManager->TimeChangeEvent.Remove(this, &Tower::CheckTimeLeft);
    run_.Finish(FrontImage, button);
    Progress().layer += 1;
    WriteName();
}

void Tower::WriteName() {
    if (nameText) nameText->text = "无尽深渊" + std::to_string(Progress().layer) + "层";
}

}  // namespace game
