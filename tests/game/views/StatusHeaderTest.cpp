#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/state/FourStatuses.h"
#include "game/state/GameState.h"
#include "game/views/Bar.h"
#include "game/views/ClockFace.h"
#include "game/views/FaceIcon.h"
#include "game/views/StatusHeader.h"

namespace {

using game::ClockTime;
using game::Money;

// The header's parts wired by hand to a status manager, in either waking order. Faces:
// "hot" from 34 degrees, "warm" from 28, "fine" from 20, "cold" below.
struct HeaderScene {
    game::GameState state;
    engine::Scene scene{"Header", nullptr, 1};
    game::StatusManager* sm = nullptr;
    game::StatusHeader* header = nullptr;
    engine::Node* headerNode = nullptr;
    game::Bar* hot = nullptr;
    game::Bar* energy = nullptr;
    game::Bar* water = nullptr;
    engine::Label* money = nullptr;
    engine::Label* clock = nullptr;
    engine::Image* face = nullptr;

    explicit HeaderScene(bool headerFirst = false) {
        if (!headerFirst) MakeManager();
        headerNode = scene.CreateNode("Header");
        hot = headerNode->CreateChild("HotBar")->AddComponent<game::Bar>();
        energy = headerNode->CreateChild("EnergyBar")->AddComponent<game::Bar>();
        water = headerNode->CreateChild("WaterBar")->AddComponent<game::Bar>();
        money = headerNode->CreateChild("Money")->AddComponent<engine::Label>();
        clock = headerNode->CreateChild("ClockText")->AddComponent<engine::Label>();
        auto* clockFace = headerNode->CreateChild("Clock")->AddComponent<game::ClockFace>();
        clockFace->ClockText = clock;
        face = headerNode->CreateChild("Face")->AddComponent<engine::Image>();
        auto* expression = headerNode->AddComponent<game::FaceIcon>();
        expression->image = face;
        expression->sprites = {"hot", "warm", "fine", "cold"};
        expression->values = {34.0f, 28.0f, 20.0f};
        header = headerNode->AddComponent<game::StatusHeader>();
        header->state = &state;
        header->moneyText = money;
        header->expression = expression;
        header->hotBar = hot;
        header->energyBar = energy;
        header->waterBar = water;
        header->clockFace = clockFace;
        if (headerFirst) MakeManager();
        header->statusManager = sm;
        scene.Begin();
    }

    void MakeManager() {
        sm = scene.CreateNode("Systems")->AddComponent<game::StatusManager>();
        sm->state = &state;
        sm->ToggleSetTimePass(false);  // the clock moves only when a test moves it
    }

    std::string Clock() const { return clock->text.substr(0, 5); }
};

// A new game's start, whether the header wakes before the manager puts the start figures
// in place (it is told) or after (it reads them).
TEST(StatusHeader, ShowsANewGameWhicheverWakesFirst) {
    for (const bool headerFirst : {false, true}) {
        SCOPED_TRACE(headerFirst ? "header first" : "manager first");
        HeaderScene h(headerFirst);
        EXPECT_FLOAT_EQ(h.hot->FillAmount(), (18.0f - 12.0f) / 24.0f);
        EXPECT_FLOAT_EQ(h.energy->FillAmount(), 1.0f);
        EXPECT_FLOAT_EQ(h.water->FillAmount(), 1.0f);
        EXPECT_EQ(h.money->text, "200.0");
        EXPECT_EQ(h.Clock(), "05:00");
        EXPECT_EQ(h.face->sprite, "cold");
    }
}

// Each change through the manager reaches exactly the part that shows it, at the figure
// the manager stored (energy and water after their limits, hotness as it is).
TEST(StatusHeader, FollowsEachChangeOfTheStatuses) {
    struct Case {
        const char* name;
        std::function<void(game::StatusManager&)> change;
        std::function<void(const HeaderScene&)> shows;
    };
    const Case cases[] = {
        {"energy", [](game::StatusManager& sm) { sm.SetPlayerEnergy(45.0f); },
         [](const HeaderScene& h) { EXPECT_FLOAT_EQ(h.energy->FillAmount(), 0.45f); }},
        {"energy below zero", [](game::StatusManager& sm) { sm.SetPlayerEnergy(-5.0f); },
         [](const HeaderScene& h) { EXPECT_FLOAT_EQ(h.energy->FillAmount(), 0.0f); }},
        {"water to zero", [](game::StatusManager& sm) { sm.SetPlayerWater(0.0f); },
         [](const HeaderScene& h) { EXPECT_FLOAT_EQ(h.water->FillAmount(), 0.0f); }},
        {"hotness to the face's top",
         [](game::StatusManager& sm) { sm.SetPlayerHotness(34.0f); },
         [](const HeaderScene& h) {
             EXPECT_FLOAT_EQ(h.hot->FillAmount(), (34.0f - 12.0f) / 24.0f);
             EXPECT_EQ(h.face->sprite, "hot");
         }},
        {"hotness just under a face", [](game::StatusManager& sm) { sm.SetPlayerHotness(27.9f); },
         [](const HeaderScene& h) { EXPECT_EQ(h.face->sprite, "fine"); }},
        {"money below zero", [](game::StatusManager& sm) { sm.SetPlayerMoney(Money::FromYuan(-12.3f)); },
         [](const HeaderScene& h) { EXPECT_EQ(h.money->text, "-12.3"); }},
        {"money paid", [](game::StatusManager& sm) { sm.ChangeMoney(Money::FromYuan(-199.5f)); },
         [](const HeaderScene& h) { EXPECT_EQ(h.money->text, "0.5"); }},
        {"the clock past midnight", [](game::StatusManager& sm) { sm.SetNowTime(ClockTime(1, 0, 10)); },
         [](const HeaderScene& h) { EXPECT_EQ(h.clock->text, "00:10 6月24日 周一"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderScene h;
        c.change(*h.sm);
        c.shows(h);
    }
}

// A pass spreads its pay over the minutes it covers: the header shows the balance of
// every step, and the pay's whole figure at the end.
TEST(StatusHeader, FollowsAPayMinuteByMinute) {
    HeaderScene h;
    h.sm->AddTime(60, false);
    h.sm->SetStatuses(game::FourStatuses(30.0f, 0.0f, 0.0f, 0.0f), false);  // earns 30
    int steps = 0;
    while (h.sm->IsTimeAtPassing && steps < 1000) {
        h.scene.Tick(1.0f / 60.0f);
        ++steps;
        EXPECT_EQ(h.money->text, h.state.purse.balance.BalanceText());
    }
    EXPECT_EQ(h.money->text, "230.0");
    EXPECT_EQ(h.Clock(), "06:00");
}

// A loaded game and a direct store change no figure through a story of its own; the
// header shows them all the same.
TEST(StatusHeader, ShowsARestoreAndADirectStore) {
    HeaderScene h;
    h.sm->Restore(ClockTime(4, 13, 20), game::FourStatuses(55.5f, 35.0f, 20.0f, 10.0f), 15.0f, false, true, 18.0f);
    EXPECT_FLOAT_EQ(h.hot->FillAmount(), (35.0f - 12.0f) / 24.0f);
    EXPECT_EQ(h.face->sprite, "hot");
    EXPECT_FLOAT_EQ(h.energy->FillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(h.water->FillAmount(), 0.1f);
    EXPECT_EQ(h.money->text, "55.5");
    EXPECT_EQ(h.Clock(), "13:20");
    h.sm->StoreMoney(Money::FromYuan(7.5f));
    EXPECT_EQ(h.money->text, "7.5");
    h.sm->Set_cTime(ClockTime(5, 8, 40));
    EXPECT_EQ(h.clock->text, "08:40 6月28日 周五");
}

// A header taken away leaves the manager with nobody to call back: a change afterwards
// reaches no freed part.
TEST(StatusHeader, LeavesTheManagerWhenDestroyed) {
    HeaderScene h;
    h.headerNode->Destroy();
    h.scene.Tick(0.0f);
    EXPECT_FALSE(h.sm->MoneyChangeEvent.HasSubscribers());
    EXPECT_FALSE(h.sm->BodyChangeEvent.HasSubscribers());
    EXPECT_FALSE(h.sm->CheckNowTimeEvent.HasSubscribers());
    EXPECT_FALSE(h.sm->StatusesSetEvent.HasSubscribers());
    h.sm->SetPlayerEnergy(10.0f);
    h.sm->SetPlayerMoney(Money::FromYuan(5.0f));
    h.sm->SetNowTime(ClockTime(0, 9, 0));
    h.sm->StoreMoney(Money::FromYuan(6.0f));
}

}  // namespace
