#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/possessions/RentCollector.h"
#include "tests/game/possessions/PossessFixture.h"

using game::ClockTime;
using game_test::Notice;
using game_test::PossessScene;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kPaid = "已支付￥500，收款人：平淡是福（房东）。";

// The rent falls due at 12:00; the chats have four and three bubbles and 0.5 s steps.
struct Rent {
    PossessScene s;
    game::RentCollector* debt = nullptr;
    engine::Node* overlay = nullptr;
    engine::Node* paidLayout = nullptr;
    engine::Node* cantPayLayout = nullptr;
    engine::Node* check = nullptr;

    explicit Rent(bool paid = false) {
        overlay = s.scene.CreateNode("RentChat");
        auto* group = overlay->AddComponent<engine::CanvasGroup>();
        engine::Node* window = overlay->CreateChild("Window");
        paidLayout = window->CreateChild("PaidLayout");
        cantPayLayout = window->CreateChild("CantPayLayout");
        check = s.scene.CreateNode("Check");
        debt = s.scene.CreateNode("Rent")->AddComponent<game::RentCollector>();
        for (int j = 0; j < 4; ++j) debt->paidConversationList.push_back(paidLayout->CreateChild("B" + std::to_string(j)));
        for (int j = 0; j < 3; ++j) debt->cantPayConversationList.push_back(cantPayLayout->CreateChild("B" + std::to_string(j)));
        debt->appeartime = 0.5f;
        debt->debtCanvasObj = overlay;
        debt->canvasGroup = group;
        debt->statusManager = s.sm;
        debt->state = &s.state;
        debt->checkTime = {12, 0};
        debt->PaidLayoutObj = paidLayout;
        debt->CantPayLayoutObj = cantPayLayout;
        debt->conversationTransform = &window->rect;
        debt->phoneTransform = &s.scene.CreateNode("Phone")->rect;
        debt->checkMate = check;
        if (paid) debt->RestoreIsPaidDebt(true);
        s.Begin();
    }

    // One clock step to the time given, as the status manager makes it.
    void StepTo(int days, int hours, int minutes = 0) { s.sm->SetNowTime(ClockTime(days, hours, minutes)); }
    // Plays whatever chat is on to its end.
    void PlayOut() {
        for (int i = 0; i < 200 && debt->Playing(); ++i) s.scene.Tick(0.05f);
    }
};

}  // namespace

// The check is a crossing of the time of day, from day 7 on: before day 7 nothing counts,
// on day 7 a first event already past noon counts at once.
TEST(RentCollector, TheRentFallsDueWhenTheTimeOfDayCrossesTheCheckFromDaySeven) {
    struct Case {
        std::vector<ClockTime> steps;
        bool asked;  // after the last step
    };
    const std::vector<Case> cases = {
        {{{6, 11, 0}, {6, 13, 0}, {6, 23, 59}}, false},
        {{{7, 11, 59}, {7, 12, 0}}, false},           // at the check time is not after it
        {{{7, 11, 59}, {7, 12, 1}}, true},
        {{{7, 15, 0}}, true},                         // the first event of day 7 is past it
        {{{6, 13, 0}, {7, 9, 0}, {7, 12, 30}}, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Rent r;
        r.s.sm->StoreMoney(game::Money::FromYuan(800.0f));
        for (const ClockTime& t : cases[i].steps) r.s.sm->SetNowTime(t);
        EXPECT_EQ(r.debt->Playing(), cases[i].asked);
        EXPECT_FLOAT_EQ(r.s.sm->PlayerMoney(), cases[i].asked ? 300.0f : 800.0f);
    }
}

// The paid chat: the money leaves at its start, the bubbles alternate, the clock stands
// still by itself, and the notice and the check mark come at its end.
TEST(RentCollector, PayingPlaysThePaidChatAndSettlesTheRentForGood) {
    Rent r;
    r.s.sm->StoreMoney(game::Money::FromYuan(500.0f));
    EXPECT_FALSE(r.check->activeSelf());
    EXPECT_FALSE(r.overlay->activeSelf());
    r.StepTo(7, 11);  // a week in one step: the body's alarms have their say here
    r.s.TakeNotices();
    r.s.Played();
    r.StepTo(7, 12, 5);
    EXPECT_FLOAT_EQ(r.s.sm->PlayerMoney(), 0.0f);
    // Falling from 500 to 0 warns of the low balance at once, before the chat.
    EXPECT_EQ(r.s.TakeNotices(), (std::vector<Notice>{{6, "余额已不足￥100，请注意收支平衡！", -1.0f}}));
    EXPECT_TRUE(r.overlay->activeSelf());
    EXPECT_TRUE(r.paidLayout->activeSelf());
    EXPECT_FALSE(r.cantPayLayout->activeSelf());
    EXPECT_FALSE(r.s.sm->IsTimeNaturalPass());
    const int frozen = r.s.Minutes();
    float seconds = 0.0f;
    while (r.debt->Playing() && seconds < 10.0f) {
        r.s.scene.Tick(0.05f);
        seconds += 0.05f;
    }
    // Open, four bubbles, close: about (4 + 2) × 0.5 s.
    EXPECT_NEAR(seconds, 3.0f, 0.2f);
    EXPECT_EQ(r.s.Minutes(), frozen);
    const Names played = r.s.Played();
    EXPECT_EQ(played, (Names{"CantTip", "ReceiveMessage", "SendMessage", "ReceiveMessage", "SendMessage",
                             "Spend_Money"}));
    EXPECT_EQ(r.s.TakeNotices(), (std::vector<Notice>{{6, kPaid, -1.0f}}));
    EXPECT_TRUE(r.debt->IsPaidDebt());
    EXPECT_TRUE(r.check->activeSelf());
    EXPECT_FALSE(r.overlay->activeSelf());
    EXPECT_TRUE(r.s.sm->IsTimeNaturalPass());

    // Never asked again.
    r.s.sm->StoreMoney(game::Money::FromYuan(900.0f));
    r.StepTo(8, 11);
    r.StepTo(8, 13);
    EXPECT_FALSE(r.debt->Playing());
    EXPECT_FLOAT_EQ(r.s.sm->PlayerMoney(), 900.0f);
}

// ¥499.9 is refused whole; the same crossing the next day asks again.
TEST(RentCollector, AFailedPaymentIsAskedAgainAtTheNextCrossing) {
    Rent r;
    r.s.sm->StoreMoney(game::Money::FromYuan(499.9f));
    r.s.sm->ToggleSetTimePass(false);  // the player's own setting comes back as it was
    r.StepTo(7, 11);
    r.s.TakeNotices();
    r.s.Played();
    r.StepTo(7, 12, 30);
    EXPECT_TRUE(r.debt->Playing());
    EXPECT_TRUE(r.cantPayLayout->activeSelf());
    EXPECT_FALSE(r.paidLayout->activeSelf());
    EXPECT_FLOAT_EQ(r.s.sm->PlayerMoney(), 499.9f);
    r.PlayOut();
    EXPECT_EQ(r.s.Played(), (Names{"ReceiveMessage", "SendMessage", "ReceiveMessage"}));
    EXPECT_TRUE(r.s.TakeNotices().empty());
    EXPECT_FALSE(r.debt->IsPaidDebt());
    EXPECT_FALSE(r.s.sm->IsTimeNaturalPass());

    r.StepTo(7, 20);
    EXPECT_FALSE(r.debt->Playing());
    r.s.sm->StoreMoney(game::Money::FromYuan(620.0f));
    r.StepTo(8, 11);
    EXPECT_FALSE(r.debt->Playing());
    r.StepTo(8, 12, 10);
    EXPECT_TRUE(r.debt->Playing());
    EXPECT_FLOAT_EQ(r.s.sm->PlayerMoney(), 120.0f);
    r.PlayOut();
    EXPECT_TRUE(r.debt->IsPaidDebt());
}

// A long sleep from the evening past the next noon is no crossing: the time of day was
// already past the check before it. The next crossing is.
TEST(RentCollector, ASleepThatJumpsOverTheDueTimeDoesNotCount) {
    Rent r;
    r.s.sm->StoreMoney(game::Money::FromYuan(100.0f));
    r.StepTo(7, 13);  // first event of day 7, past noon: asked, cannot pay
    r.PlayOut();
    r.s.sm->StoreMoney(game::Money::FromYuan(700.0f));
    r.StepTo(7, 20);
    r.StepTo(8, 14);  // one step over the next noon
    EXPECT_FALSE(r.debt->Playing());
    EXPECT_FLOAT_EQ(r.s.sm->PlayerMoney(), 700.0f);
    r.StepTo(9, 11);
    r.StepTo(9, 12, 1);
    EXPECT_TRUE(r.debt->Playing());
    EXPECT_FLOAT_EQ(r.s.sm->PlayerMoney(), 200.0f);
}

TEST(RentCollector, ALoadedGameWithTheRentPaidShowsTheMarkAndIsNeverAsked) {
    Rent r(true);
    EXPECT_TRUE(r.check->activeSelf());
    r.s.sm->StoreMoney(game::Money::FromYuan(800.0f));
    r.StepTo(7, 11);
    r.StepTo(7, 13);
    EXPECT_FALSE(r.debt->Playing());
    EXPECT_FLOAT_EQ(r.s.sm->PlayerMoney(), 800.0f);
}
