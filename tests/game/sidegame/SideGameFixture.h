// tests/game/sidegame/SideGameFixture.h — the side game's components wired by hand the way
// the side-game page wires them: a status manager with a flat 18-degree day, a feed, a
// sound player, the stone wallet, the stamina pool, and, on request, quests, the tower,
// the box and the draw page.
//
// A pass runs at 75 game minutes per real second, so a 0.1 s frame moves a busy clock 7.5
// minutes; natural time runs at 15 minutes a second. The clock starts at day 0, 6:00.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/GameEnd.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/feedback/MessageManager.h"
#include "game/sidegame/DailyQuest.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/DrawCardManager.h"
#include "game/sidegame/StoneManager.h"
#include "game/sidegame/CardBox.h"
#include "game/sidegame/Tower.h"
#include "game/state/GameState.h"
#include "game/state/SideGameProgress.h"
#include "tests/game/core/TestSound.h"

namespace game_test {

// A posted message cut down to icon, text and stay, so that a test can compare a whole vector of
// them with EXPECT_EQ. TakeNotices builds these from what the feed hands over.
struct SideNotice {
    int icon = 0;
    std::string text;
    float time = -1.0f;
    // Compares time with plain float equality, so expected stays should be literals the posting
    // code also uses, such as 2.0f or the default -1.0f.
    bool operator==(const SideNotice&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it has to stay
// in the namespace of SideNotice.
inline std::ostream& operator<<(std::ostream& os, const SideNotice& n) {
    return os << "{icon " << n.icon << ", \"" << n.text << "\", " << n.time << "}";
}

inline constexpr int kGameIcon = 5;
inline constexpr int kHealthIconNo = 7;

// Cards: `normal` plain ones, then `rare`, then `ssr`, named N0.., R0.., S0...
inline std::vector<game::Character> MakeCards(int normal, int rare, int ssr) {
    std::vector<game::Character> list;
    const auto add = [&](game::CardType t, const std::string& prefix, int n) {
        for (int i = 0; i < n; ++i) {
            game::Character c;
            // Taken before the push, so the id equals the card's index in the whole list and runs
            // on across the kinds, while the number in the name restarts: MakeCards(2, 1, 1) gives
            // N0, N1, R0, S0 the ids 0, 1, 2, 3.
            c.id = static_cast<int>(list.size());
            c.type = t;
            c.name = prefix + std::to_string(i);
            c.icon = c.name + "_icon";
            c.BackImage = c.name + "_large";
            list.push_back(c);
        }
    };
    add(game::CardType::normal, "N", normal);
    add(game::CardType::rare, "R", rare);
    add(game::CardType::ssr, "S", ssr);
    return list;
}

// Sets the clock after the status manager's new game and before anything starts, the way
// a loaded game's clock is in place when the scene starts. The default is past the
// sign-in's 5:00 refresh, so that the first clock step refreshes nothing.
struct StartClock final : engine::Component {
    // Must be set before the scene begins, because Awake dereferences it without a check.
    game::StatusManager* sm = nullptr;
    // Read once, in Awake. A test that wants another start assigns it between building the
    // SideScene and calling Begin().
    game::ClockTime t{0, 6, 0};
    void Awake() override { sm->Set_cTime(t); }
};

// The constructor only builds and wires; nothing runs until Begin(). A test changes the start time
// or restores a wallet first, calls Begin(), moves time with Frames, RunPass, Advance or
// SetClockTo, and reads the results through TakeNotices and Played. Components hold addresses of
// members of this object, so it has to stay where it was built.
struct SideScene {
    TestSound sound;
    StartClock* startClock = nullptr;
    // The game state, which outlives the scene as the scene's own does, and its side-game
    // progress.
    game::GameState state;
    // An alias into state, not a copy: what a component writes through its progress pointer shows
    // up here at once.
    game::SideGameProgress& progress = state.sideGame;
    // Declared after sound and state so that it is destroyed before them, while the addresses its
    // components hold are still valid. Keep this order.
    engine::Scene scene;
    game::MessageManager* feed = nullptr;
    game::StatusManager* sm = nullptr;
    game::GameEnd* gameEnd = nullptr;
    game::StoneManager* stones = nullptr;
    game::DailyQuestManager* pool = nullptr;
    engine::Label* stoneText1 = nullptr;
    engine::Label* stoneText2 = nullptr;
    engine::Label* strengthText = nullptr;
    engine::Node* tick = nullptr;
    engine::Button* firstCharge = nullptr;
    engine::Button* monthCard = nullptr;
    // This, background, draw and slotImages stay empty until AddBoxAndDraw is called.
    game::CardBox* box = nullptr;
    engine::Image* background = nullptr;
    game::DrawCardManager* draw = nullptr;
    std::vector<engine::Image*> slotImages;

    explicit SideScene(std::uint32_t seed = 1) : scene("Test", nullptr, seed) {
        sound.Attach(scene, {"CantTip", "Ok", "Spend_Money", "NormalTip", "ButtonClick", "NormalDraw", "EpicDraw"});
        feed = scene.CreateNode("Feed")->AddComponent<game::MessageManager>();
        sm = scene.CreateNode("Statue")->AddComponent<game::StatusManager>();
        sm->state = &state;
        sm->TimeMulti = 15.0f;
        sm->BasicHotness = 18.0f;
        sm->Body().hotVelocity = 0.0f;
        // The listener gets its arguments by reference and lowers the second by 12 each time the
        // event is raised; the first is left alone.
        sm->TemperatureBasicMaxEvent.Add([](float&, float& plusMax) { plusMax -= 12.0f; });
        startClock = scene.CreateNode("StartClock")->AddComponent<StartClock>();
        startClock->sm = sm;
        gameEnd = scene.CreateNode("End")->AddComponent<game::GameEnd>();
        gameEnd->statusManager = sm;
        sm->gameEnd = gameEnd;

        engine::Node* wallet = scene.CreateNode("Stones");
        stoneText1 = wallet->CreateChild("Count1")->AddComponent<engine::Label>();
        stoneText2 = wallet->CreateChild("Count2")->AddComponent<engine::Label>();
        // Starting text only: after Begin() the labels show the wallet, for example "420" when 420
        // stones were restored.
        stoneText1->text = stoneText2->text = "0";
        tick = wallet->CreateChild("Tick");
        firstCharge = wallet->CreateChild("FirstCharge")->AddComponent<engine::Button>();
        monthCard = wallet->CreateChild("MonthCard")->AddComponent<engine::Button>();
        stones = wallet->AddComponent<game::StoneManager>();
        stones->progress = &progress;
        stones->statusManager = sm;
        stones->stoneText1 = stoneText1;
        stones->stoneText2 = stoneText2;
        // The sign-in tests read this node's activeSelf: off at a new game, on after signing in,
        // off again after the refresh.
        stones->checkMate = tick;
        stones->FirstCharge = firstCharge;
        stones->MonthCard = monthCard;
        stones->SignInReSetTime = {5, 0};

        engine::Node* quests = scene.CreateNode("Quests");
        strengthText = quests->CreateChild("Strength")->AddComponent<engine::Label>();
        pool = quests->AddComponent<game::DailyQuestManager>();
        pool->progress = &progress;
        pool->stoneManager = stones;
        pool->statusManager = sm;
        // The value lives in the progress and its ceiling in the manager. Both are 160, so the
        // pool starts full; at 8 an hour, filling it from 0 would take 20 game hours.
        progress.strengthValue = 160.0f;
        pool->MaxStrengthValue = 160.0f;
        pool->IncreasePerHour = 8.0f;
        pool->strengthText = strengthText;
    }

    struct QuestParts {
        game::DailyQuest* quest = nullptr;
        engine::Image* front = nullptr;
        engine::Button* button = nullptr;
        engine::Label* time = nullptr;
        engine::Label* cost = nullptr;
    };

    // Every quest made here shares the one pool, so several in a scene draw on the same stamina.
    // The returned pointers own nothing; the parts belong to the scene.
    QuestParts AddQuest(const std::string& name, int cost, game::TimeSchedule length, int reward) {
        engine::Node* n = scene.CreateNode(name);
        QuestParts q;
        q.button = n->AddComponent<engine::Button>();
        q.front = n->CreateChild("Front")->AddComponent<engine::Image>();
        q.time = n->CreateChild("Time")->AddComponent<engine::Label>();
        q.cost = n->CreateChild("Cost")->AddComponent<engine::Label>();
        q.quest = n->AddComponent<game::DailyQuest>();
        q.quest->manager = pool;
        q.quest->costStrength = cost;
        q.quest->CostTime = length;
        q.quest->stoneReceive = reward;
        q.quest->timeText = q.time;
        q.quest->strengthText = q.cost;
        q.quest->FrontImage = q.front;
        q.quest->button = q.button;
        return q;
    }

    struct TowerParts {
        game::Tower* tower = nullptr;
        engine::Label* name = nullptr;
        engine::Button* button = nullptr;
        engine::Image* front = nullptr;
    };

    // Unlike a quest, the tower is also given the progress directly, and it gets no stamina cost
    // or time label here. The default length is one hour.
    TowerParts AddTower(int maxReward, game::TimeSchedule length = {1, 0}) {
        engine::Node* n = scene.CreateNode("Tower");
        TowerParts t;
        t.button = n->AddComponent<engine::Button>();
        t.front = n->CreateChild("Front")->AddComponent<engine::Image>();
        t.name = n->CreateChild("Name")->AddComponent<engine::Label>();
        t.tower = n->AddComponent<game::Tower>();
        t.tower->manager = pool;
        t.tower->progress = &progress;
        t.tower->stoneReceive = maxReward;
        t.tower->CostTime = length;
        t.tower->nameText = t.name;
        t.tower->FrontImage = t.front;
        t.tower->button = t.button;
        return t;
    }

    // The box with an entry template like the page's, and the draw page over it.
    void AddBoxAndDraw(std::vector<game::Character> cards) {
        background = scene.CreateNode("Background")->AddComponent<engine::Image>();
        background->sprite = "sky";
        engine::Node* boxNode = scene.CreateNode("Box");
        boxNode->AddComponent<engine::FlowLayout>();
        boxNode->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;
        box = boxNode->AddComponent<game::CardBox>();
        box->progress = &progress;
        // The list was taken by value, so moving it leaves the caller's own vector untouched.
        box->characterList = std::move(cards);
        box->GameBackImage = background;
        box->gameEnd = gameEnd;
        // Builds a fresh entry on each call instead of copying a template node. It captures
        // nothing and works on the scene it is passed, so it stays valid after this function
        // returns.
        box->characterPrefab = [](engine::Scene& s) {
            game::CharacterEntry e;
            e.node = s.CreateNode("Character");
            e.image = e.node->AddComponent<engine::Image>();
            e.toggle = e.node->AddComponent<engine::Toggle>();
            e.amountText = e.node->CreateChild("Amount")->AddComponent<engine::Label>();
            return e;
        };

        engine::Node* page = scene.CreateNode("Draw");
        draw = page->AddComponent<game::DrawCardManager>();
        draw->cardBox = box;
        draw->stoneManager = stones;
        draw->statusManager = sm;
        draw->OneCardImage = page->CreateChild("OneCard")->AddComponent<engine::Image>();
        draw->OneCardStarText = page->CreateChild("Stars")->AddComponent<engine::Label>();
        draw->OneCardNameText = page->CreateChild("Name")->AddComponent<engine::Label>();
        draw->showCardPanel = page->CreateChild("Result");
        draw->TencardLayout = page->CreateChild("Ten");
        // slotImages and tenCardsRect are filled in step, so the same index means the same slot:
        // entry 3 of both belongs to "Slot3".
        for (int i = 0; i < 10; ++i) {
            engine::Node* slot = draw->TencardLayout->CreateChild("Slot" + std::to_string(i));
            slotImages.push_back(slot->AddComponent<engine::Image>());
            // No pointer to this label is kept or handed over, so it can be reached only through
            // the slot's node; keep the child's name.
            slot->CreateChild("CardStar")->AddComponent<engine::Label>();
            draw->tenCardsRect.push_back(&slot->rect);
        }
        draw->EffectCanvasGroup = page->CreateChild("Flash")->AddComponent<engine::CanvasGroup>();
        // One second, which is ten frames at the default step of Frames.
        draw->EffectTime = 1.0f;
    }

    void Begin() {
        scene.Begin();
        // A frame of zero length lets first-frame work run without any time passing.
        scene.Tick(0.0f);
        // The results are dropped on purpose: this and the next line empty both queues, so a test
        // sees only the notices and sounds it caused itself.
        TakeNotices();
        sound.Played();
    }

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
    void RunPass(float dt = 0.1f) {
        // Ticks before the first check, so at least one frame runs even when no pass is under way.
        // A sleep of 480 minutes at 7.5 a frame takes about 64 frames. The guard ends the loop
        // after 100000 frames, without reporting it, if the pass never finishes.
        int guard = 0;
        do {
            scene.Tick(dt);
        } while (sm->IsTimeAtPassing && ++guard < 100000);
    }
    // Moves the clock forward by whole minutes through the status manager, as a frame
    // does (raising the clock events once).
    void Advance(int minutes) { sm->SetNowTime(sm->NowTime() + game::ClockTime::FromMinutes(minutes)); }
    void SetClockTo(int hours, int minutes) {
        game::ClockTime t = sm->NowTime();
        // Picks the next time strictly after now: from day 0, 6:00, asking for 6:30 stays on day
        // 0, while 4:00 or 6:00 itself lands on day 1. The clock gets there in a single step, with
        // no stops at the minutes between.
        sm->SetNowTime(game::ClockTime(t.Days(), hours, minutes) > t ? game::ClockTime(t.Days(), hours, minutes)
                                                                   : game::ClockTime(t.Days() + 1, hours, minutes));
    }

    std::vector<SideNotice> TakeNotices() {
        std::vector<SideNotice> out;
        // TakePosted empties the feed's record, so a second call returns only what was posted
        // since the first.
        for (const auto& m : feed->TakePosted()) out.push_back({m.icon, m.text, m.time});
        return out;
    }
    // Drains like TakeNotices: each call returns the sounds played since the last one, in order.
    std::vector<std::string> Played() { return sound.Played(); }
};

}  // namespace game_test
