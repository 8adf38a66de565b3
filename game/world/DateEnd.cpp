#include "game/world/DateEnd.h"

#include "engine/core/Random.h"
#include "game/core/GameEnd.h"
#include "game/world/LocationAction.h"

namespace game {

void DateEnd::Awake() {
    if (dateAction) dateAction->OnActionDoneEvent.Add(this, &DateEnd::OnDateDone);
}

void DateEnd::OnDestroy() {
    if (dateAction) dateAction->OnActionDoneEvent.Remove(this, &DateEnd::OnDateDone);
}

void DateEnd::OnDateDone(FourStatuses /*fs*/) {
    const int dates = ++DateSum();
    // Drawn from 0..1000 and compared with 10: a 1 % chance per date.
    if (dates > kDatesBeforeLuck && random().Range(0.0f, 1000.0f) < 10.0f && gameEnd) {
        gameEnd->StartGameEnd(kEndingIndex);
    }
}

}  // namespace game
