// game/possessions/RentCollector.h — the first week's rent of ¥500.
//
// From day 7 on, each time the time of day moves from at or before checkTime to after it,
// the rent is taken if the money covers it, and a short chat with the landlord plays on
// the phone: the paid one, or the cannot-pay one, after which the same crossing tomorrow
// asks again. The money leaves and the rent counts as paid in one step, at the start of
// the paid chat, so a save made while the chat plays (a sleep ending in it writes one)
// holds both or neither; the chat then only tells of it, with the check mark and the
// payment notice at its end. While a chat plays the clock holds (a pass already running
// goes on); the hold is released when it ends and is never saved.
//
// A long sleep that starts after the check time and ends after the next day's check time
// does not count as a crossing: the time of day was already past the check before it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/ClockTime.h"
#include "game/state/GameState.h"
#include "game/state/Required.h"
#include "game/state/TimeSchedule.h"
#include "game/state/Money.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class StatusManager;

class RentCollector final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    float appeartime = 0.5f;
    engine::Node* debtCanvasObj = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    StatusManager* statusManager = nullptr;
    TimeSchedule checkTime{12, 0};
    engine::Node* PaidLayoutObj = nullptr;
    std::vector<engine::Node*> paidConversationList;
    engine::Node* CantPayLayoutObj = nullptr;
    std::vector<engine::Node*> cantPayConversationList;
    engine::RectTransform* conversationTransform = nullptr;
    engine::RectTransform* phoneTransform = nullptr;
    engine::Node* checkMate = nullptr;
    // The game's state: whether the rent is paid is its rent's (RentState::paid). Set by
    // the scene builder (or a test fixture); required.
    GameState* state = nullptr;

    static constexpr Money kRent = Money::FromFen(-500 * 100);  // a cost
    static constexpr int kFirstDay = 7;

    void Awake() override;
    void OnDestroy() override;

    // The saved flag of a loaded game, before the scene starts and after the clock is
    // restored: a paid rent is never asked again and shows its check mark; an unpaid one is
    // asked at the next noon the loaded clock crosses, not at its first step.
    void RestoreIsPaidDebt(bool paid);

    void CheckNowTime(ClockTime nowTime);

    bool Playing() const { return playing; }
    // False for a new game; a loaded game restores it with RestoreIsPaidDebt. Only the
    // payment sets it, in the same step as the money leaves.
    bool IsPaidDebt() const { return Rent().paid; }

private:
    engine::Sequence ShowConversation(std::vector<engine::Node*> ConversationList, bool isMoneyEnough);
    void Watch(bool on);
    RentState& Rent() { return Required(state).rent; }
    const RentState& Rent() const { return Required(state).rent; }

    ClockTime lastTime;
    engine::Vector2 ogPosition;
    bool watching = false;
    bool playing = false;
};

}  // namespace game
