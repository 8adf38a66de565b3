/*
 * Charges the rent when the clock crosses the check time, then plays the matching chat as a
 * frame-by-frame sequence. Awake and RestoreIsPaidDebt subscribe CheckNowTime through Watch while
 * the rent is unpaid; a payment ends the subscription, a refusal leaves it for a later crossing.
 * ShowConversation holds the clock while it runs, slides the panel out of the phone, shows the
 * bubbles in turn and slides the panel back.
 */
#include "game/possessions/RentCollector.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/state/MoneyCause.h"
#include "game/core/StatusManager.h"
#include "game/feedback/Feedback.h"

namespace game {

void RentCollector::Awake() {
    if (checkMate) checkMate->SetActive(IsPaidDebt());
    if (debtCanvasObj) debtCanvasObj->SetActive(false);
    Watch(!IsPaidDebt());
}

void RentCollector::OnDestroy() { Watch(false); }

void RentCollector::Watch(bool on) {
    // watching mirrors the subscription, so repeated calls from Awake, the restore and OnDestroy
    // neither add the handler twice nor remove it when absent.
    if (!statusManager || on == watching) return;
    if (on) {
        statusManager->CheckNowTimeEvent.Add(this, &RentCollector::CheckNowTime);
    } else {
        statusManager->CheckNowTimeEvent.Remove(this, &RentCollector::CheckNowTime);
    }
    watching = on;
}

void RentCollector::RestoreIsPaidDebt(bool paid) {
    Rent().paid = paid;
    // The game this record was saved from had seen its clock up to the saved time, so a
    // noon already behind it is no crossing. Before the rent's first day the game never
    // keeps its last time (see CheckNowTime), and neither does a loaded one.
    if (statusManager && statusManager->NowTime().Days() >= kFirstDay) lastTime = statusManager->NowTime();
    if (checkMate) checkMate->SetActive(IsPaidDebt());
    Watch(!IsPaidDebt());
}

void RentCollector::CheckNowTime(ClockTime nowTime) {
    if (nowTime.Days() < kFirstDay) return;
    // With a 12:00 check, 11:50 to 12:10 is a crossing and so is 12:00 to 12:10; 11:50 to 12:00 is
    // not yet one, because the check must lie strictly before the new time.
    if (checkTime.IsBefore(nowTime) && !checkTime.IsBefore(lastTime) && statusManager) {
        if (statusManager->ChangeMoney(kRent, MoneyCause::kRent)) {
            Rent().paid = true;
            if (PaidLayoutObj) PaidLayoutObj->SetActive(true);
            if (CantPayLayoutObj) CantPayLayoutObj->SetActive(false);
            StartSequence(ShowConversation(paidConversationList, true));
            Watch(false);
        } else {
            if (PaidLayoutObj) PaidLayoutObj->SetActive(false);
            if (CantPayLayoutObj) CantPayLayoutObj->SetActive(true);
            StartSequence(ShowConversation(cantPayConversationList, false));
        }
    }
    // Kept after a refusal too, so the next clock step starts past the check and does not ask
    // again.
    lastTime = nowTime;
}

// The list is taken by value so that the sequence owns its copy across the frames it waits.
engine::Sequence RentCollector::ShowConversation(std::vector<engine::Node*> ConversationList,
                                                      bool isMoneyEnough) {
    playing = true;
    if (statusManager) statusManager->HoldClock(ClockHold::rentChat);
    for (engine::Node* bubble : ConversationList) {
        if (bubble) bubble->SetActive(false);
    }
    if (debtCanvasObj) debtCanvasObj->SetActive(true);
    // Keeps the divisions by T below defined when appeartime is zero or negative.
    const float T = appeartime > 0.0f ? appeartime : 0.0001f;
    engine::Vector2 differ;
    if (conversationTransform) {
        ogPosition = conversationTransform->WorldPosition();
        const engine::Vector2 phone = phoneTransform ? phoneTransform->WorldPosition() : ogPosition;
        differ = ogPosition - phone;
        conversationTransform->SetWorldPosition(phone);
    }
    // At a = 0 the panel sits on the phone at 0.75 scale, at 1 in its own place at full scale; 0.5
    // gives 0.875. The phone's position is read afresh, so the panel follows a phone that moves.
    const auto place = [&](float a) {
        if (canvasGroup) canvasGroup->alpha = a;
        if (!conversationTransform) return;
        const engine::Vector2 phone = phoneTransform ? phoneTransform->WorldPosition() : ogPosition - differ;
        conversationTransform->SetWorldPosition(phone + differ * a);
        const float s = 0.75f + 0.25f * a;
        conversationTransform->localScale = {s, s};
    };

    // Open.
    float t = 0.0f;
    float dt = 0.0f;  // the duration of the frame the sequence is in
    place(0.0f);
    while (t < T) {
        dt = co_await engine::NextFrame();
        t += dt;
        place(std::sqrt(std::fmin(t / T, 1.0f)));
    }
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    if (conversationTransform) {
        conversationTransform->SetWorldPosition(ogPosition);
        conversationTransform->localScale = {1.0f, 1.0f};
    }

    // Bubbles: the landlord's (even) and the player's replies (odd), one every appeartime,
    // the excess of a long frame carried over.
    t = 0.0f;
    for (std::size_t j = 0; j < ConversationList.size(); ++j) {
        if (engine::Node* bubble = ConversationList[j]) {
            Feedback::Play(j % 2 == 0 ? "ReceiveMessage" : "SendMessage");
            bubble->SetActive(true);
        }
        // With T = 0.5, reaching t = 0.6 leaves 0.1, so the next bubble waits 0.4. A frame longer
        // than T can bring out several bubbles at once.
        while (t < T) {
            dt = co_await engine::NextFrame();
            t += dt;
        }
        t -= T;
    }

    // Close, from the frame the last bubble's pause ended in.
    t = dt;
    while (t < T) {
        place(std::sqrt(1.0f - t / T));
        t += co_await engine::NextFrame();
    }
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    if (conversationTransform) {
        // The next chat reads its resting place from this transform, so it must not be left at the
        // phone.
        conversationTransform->SetWorldPosition(ogPosition);
        conversationTransform->localScale = {1.0f, 1.0f};
    }
    if (debtCanvasObj) debtCanvasObj->SetActive(false);
    if (statusManager) statusManager->ReleaseClock(ClockHold::rentChat);
    playing = false;
    if (isMoneyEnough) {
        if (checkMate) checkMate->SetActive(true);
        Feedback::Play("Spend_Money");
        Feedback::Post(IconType::money, "已支付" + kRent.YuanText() + "，收款人：平淡是福（房东）。");
    }
}

}  // namespace game
