/*
 * Turns the stored state and the status manager's events into calls on the header's widgets.
 * Waking pushes the state through the same handler that serves a full set, then subscribes. Each
 * event ends in one or more Show methods, which skip a widget that is null.
 */
#include "game/views/StatusHeader.h"

#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/views/Bar.h"
#include "game/views/ClockFace.h"
#include "game/views/FaceIcon.h"

namespace game {

void StatusHeader::Awake() {
    if (state) {
        OnStatusesSet(StatusesSet{state->clock.now, state->body.hotness, state->body.energy, state->body.water,
                                  state->purse.balance});
    }
    // Without a manager the header still shows the state passed above but follows no events.
    if (!statusManager) return;
    statusManager->MoneyChangeEvent.Add(this, &StatusHeader::OnMoneyChange);
    statusManager->BodyChangeEvent.Add(this, &StatusHeader::OnBodyChange);
    statusManager->CheckNowTimeEvent.Add(this, &StatusHeader::OnCheckNowTime);
    statusManager->StatusesSetEvent.Add(this, &StatusHeader::OnStatusesSet);
    subscribed_ = true;
}

void StatusHeader::OnDestroy() {
    // The removals mirror the four Adds in Awake, so an event added there needs its Remove here.
    // The flag makes a repeated call do nothing.
    if (!subscribed_ || !statusManager) return;
    statusManager->MoneyChangeEvent.Remove(this, &StatusHeader::OnMoneyChange);
    statusManager->BodyChangeEvent.Remove(this, &StatusHeader::OnBodyChange);
    statusManager->CheckNowTimeEvent.Remove(this, &StatusHeader::OnCheckNowTime);
    statusManager->StatusesSetEvent.Remove(this, &StatusHeader::OnStatusesSet);
    subscribed_ = false;
}

void StatusHeader::OnMoneyChange(const MoneyChange& change) { ShowMoney(change.balance); }

void StatusHeader::OnBodyChange(const BodyChange& change) {
    switch (change.value) {
        case BodyValue::hotness: ShowHotness(change.to); break;
        case BodyValue::energy: ShowEnergy(change.to); break;
        case BodyValue::water: ShowWater(change.to); break;
    }
}

void StatusHeader::OnCheckNowTime(ClockTime now) { ShowTime(now); }

void StatusHeader::OnStatusesSet(const StatusesSet& set) {
    ShowTime(set.now);
    ShowHotness(set.hotness);
    ShowEnergy(set.energy);
    ShowWater(set.water);
    ShowMoney(set.balance);
}

void StatusHeader::ShowMoney(Money balance) {
    if (moneyText) moneyText->text = balance.BalanceText();
}

void StatusHeader::ShowHotness(float hotness) {
    // The bar takes a fraction, so 24° gives (24 - 12) / 24 = 0.5, while the face takes the
    // temperature itself.
    if (hotBar) hotBar->SetBar(HotFill(hotness));
    if (expression) expression->SetExpression(hotness);
}

void StatusHeader::ShowEnergy(float energy) {
    // The stored figure counts to 100 and the bar to 1: 45 gives 0.45.
    if (energyBar) energyBar->SetBar(energy / 100.0f);
}

void StatusHeader::ShowWater(float water) {
    if (waterBar) waterBar->SetBar(water / 100.0f);
}

void StatusHeader::ShowTime(const ClockTime& now) {
    if (clockFace) clockFace->ChangeTime(now);
}

}  // namespace game
