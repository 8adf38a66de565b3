/*
 * Adds the income of each finished run of one work action to the stored sum. The run that lifts
 * the sum to the threshold activates the sleeping card, ends the subscription and refreshes the
 * cards if the player stands where that card is offered.
 */
#include "game/world/StaffLounge.h"

#include "game/ui/ScrollUpDown.h"
#include "game/world/LocationAction.h"
#include "game/world/PointNavigation.h"
#include "game/feedback/Feedback.h"

namespace game {

void StaffLounge::Awake() {
    if (Unlocked()) {
        if (sleepAction) sleepAction->IsActive = true;
    } else if (workAction) {
        workAction->OnActionDoneEvent.Add(this, &StaffLounge::OnActionDone);
    }
}

void StaffLounge::OnDestroy() {
    if (workAction) workAction->OnActionDoneEvent.Remove(this, &StaffLounge::OnActionDone);
}

void StaffLounge::OnActionDone(FourStatuses fs) {
    // Added before the test, so the run that crosses the threshold unlocks at once: 280 + 25 = 305
    // against 300.
    MoneySum() += static_cast<float>(fs.Income().ToYuan());
    if (!Unlocked()) return;
    if (sleepAction) sleepAction->IsActive = true;
    if (workAction) workAction->OnActionDoneEvent.Remove(this, &StaffLounge::OnActionDone);
    Feedback::Play("Ok");
    Feedback::Post(IconType::map, "由于您这些天的贡献，现在起您可以进入员工休息室。");
    if (pointNavigation && sleepAction && pointNavigation->IsIndexAtPoint(sleepAction->index)) {
        pointNavigation->SetNowPointAction();
        if (pointNavigation->sUpDown) pointNavigation->sUpDown->VelocityToTop();
    }
}

}  // namespace game
