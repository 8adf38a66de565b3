// game/sidegame/StoneManager.h — the side game's stones: the count, the daily sign-in and
// the top-ups paid with the life simulation's own money.
//
// Everything else changes the count through ChangeStone: card draws spend, quests and the
// tower grant. A gain posts a notice whose tone grows with the amount; a spend posts
// nothing, because the caller knows what the spend was for and reports a refusal itself.
//
// The sign-in refreshes when the clock passes SignInReSetTime. Only times of day are
// compared, and the reset time itself still belongs to the old day: the refresh fires on
// the first clock step that lands strictly after it, starting from a step at or before it.
// The first step looks back to the time the scene started at.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/state/ClockTime.h"
#include "game/state/TimeSchedule.h"
#include "game/state/Required.h"
#include "game/state/SideGameProgress.h"

namespace engine {
class Button;
class Label;
class Node;
class ScrollRect;
}  // namespace engine

namespace game {

class StatusManager;
struct SideGameContent;

// A change of the stone count: by how much (negative for a spend) and what is left.
struct StoneChange {
    int amount = 0;
    int balance = 0;
};

// One way of buying stones: the money it costs and the stones it gives.
struct StoneOffer {
    int money = 0;
    int stone = 0;
};

class StoneManager final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    int startStone = 3200;
    StatusManager* statusManager = nullptr;
    engine::Label* stoneText1 = nullptr;
    engine::Label* stoneText2 = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Button* FirstCharge = nullptr;
    engine::Button* MonthCard = nullptr;
    engine::Node* checkMate = nullptr;  // the tick on the sign-in button
    TimeSchedule SignInReSetTime{5, 0};

    // The offers; the shipped content may retune them.
    int signInStone = 160;
    int monthCardSignInStone = 250;
    StoneOffer firstChargeOffer{6, 1600};
    StoneOffer monthCardOffer{30, 300};
    StoneOffer littleOffer{68, 800};
    StoneOffer middleOffer{198, 2400};
    StoneOffer bigOffer{648, 10000};

    // The side game's progress, the game state's section (set by the builder): the
    // count and the three flags live there. Required.
    SideGameProgress* progress = nullptr;
    SideGameProgress& Progress() { return Required(progress); }
    const SideGameProgress& Progress() const { return Required(progress); }

    // Every change of the count, as it happens.
    engine::Event<StoneChange> StoneChangeEvent;

    // The status manager it pays with and the game state's section it keeps the count in.
    void Bind(StatusManager* status, SideGameProgress* sideGame);
    // The new game's grant, the sign-in and the offers as the content sets them.
    void Tune(const SideGameContent& content);

    void Start() override;
    void OnDestroy() override;

    // A loaded game's wallet. May come before or after Start; a restored game does not
    // get the new game's grant. A negative count is refused (false) and the wallet
    // keeps what it has.
    bool Restore(int stoneNumber, bool isSignToday, bool isMonthCard, bool isFirstCharge);

    int StoneNumber() const { return Progress().stones; }
    // Rewrites both labels only when the value really changes.
    void SetStoneNumber(int value);

    // Adds stone (negative spends). A spend that would leave less than nothing is
    // refused with false and changes nothing; a gain posts its notice.
    bool ChangeStone(int stone);
    // Pays money from the player's money and grants stone; false (with a notice) when
    // the player cannot pay.
    bool AddStoneByMoney(int money, int stone);

    // Controls. The page's offers reach the top-ups through their question
    // (TopUpConfirmation), whose yes calls them.
    void OnSignInClock();
    void FirstChargeClick();
    void MonthCardClick();
    void LittleCharge();
    void MiddleCharge();
    void BigCharge();

    // CheckNowTimeEvent handler.
    void OnCheckSignTime(ClockTime nowTime);

    // The gain notice for an amount, as posted (text and stay; a stay of 0 or less is
    // the feed's default).
    static std::string GainText(int stone);
    static float GainStay(int stone);

private:
    void ShowFlags();

    ClockTime LastCheckTime{0, 0, 0};
    bool restored_ = false;
};

}  // namespace game
