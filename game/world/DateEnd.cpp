#include "game/world/DateEnd.h"

#include "engine/core/Random.h"
#include "game/core/GameEnd.h"
#include "game/feedback/Feedback.h"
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
        return;  // the ending tells this date's story itself
    }
    // The run's clock is spent when the date ran its length; minutes still left mean it
    // was broken off (too worn out, too hot, a bedtime).
    const bool cutShort = dateAction && dateAction->MinutesLeft() > 0;
    Feedback::Post(IconType::health, cutShort ? kCutShortText : kWentWellText);
}

}  // namespace game
