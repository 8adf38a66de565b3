// The gacha player of the simulator: what it chooses to do on the phone's card game for a
// given state, and a real game played with it through the side game's own page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataFiles.h"
#include "game/sidegame/SideGameContent.h"
#include "sim/GachaStrategy.h"
#include "sim/SimGame.h"

using nlohmann::json;

namespace {

// Numbers of its own, so that retuning the shipped content leaves these cases alone.
game::SideGameContent Content() {
    game::SideGameContent c;
    c.firstCharge = {6, 1600};
    c.monthCard = {30, 300};
    c.little = {68, 800};
    c.middle = {198, 2400};
    c.big = {648, 10000};
    c.quests = {{"Daily", "", "", {0, 30}, 20, 80}, {"Boss", "", "", {1, 30}, 45, 220}, {"Event", "", "", {2, 0}, 60, 300}};
    c.towerTime = {1, 0};
    return c;
}

// Day 1, 15:00, at home, comfortable, signed in, both one-time offers bought, the rent
// paid, no stones, full stamina, half the collection; bed at 22:00.
json BaseState() {
    json collection = json::array();
    for (int i = 0; i < 4; ++i) collection.push_back({{"id", i}, {"amount", i % 2}});
    json quests = json::array();
    for (const char* id : {"Daily", "Boss", "Event"}) {
        quests.push_back({{"path", std::string("Phone/Screen/Pages/SideGamePage/QuestPanel/Quest_") + id},
                          {"running", false}});
    }
    return {{"time", {{"days", 1}, {"hours", 15}, {"minutes", 0}}},
            {"nextForceSleepTime", {{"days", 1}, {"hours", 22}, {"minutes", 0}}},
            {"statues", {{"Money", 100.0}, {"Hotness", 27.0}, {"Energy", 80.0}, {"Water", 70.0}}},
            {"point", {{"index", 0}}},
            {"timeMulti", 15.0},
            {"signedToday", true},
            {"firstCharge", false},
            {"monthCard", true},
            {"isPaidDebt", true},
            {"stones", 0},
            {"stamina", 160.0},
            {"layer", 1},
            {"collection", collection},
            {"sideGame", {{"quests", quests}, {"tower", {{"running", false}}}, {"panels", json::array()}}}};
}

struct Case {
    const char* name;
    std::function<void(json&)> change;
    bool idle;             // the sensible player would only wait
    const char* expected;  // the control, below the side game's page; "" for nothing
};

const Case kCases[] = {
    {"comfortable and idle: the best-paying quest", [](json&) {}, true, "QuestPanel/Quest_Event/GoButton"},
    {"busy with work, nothing that takes time", [](json&) {}, false, ""},
    {"sign-in first", [](json& s) { s["signedToday"] = false; s["stones"] = 5000; }, false, "StonePanel/SignInButton"},
    {"the first top-up as soon as ¥6 are spare", [](json& s) { s["firstCharge"] = true; s["isPaidDebt"] = false; },
     false, "StonePanel/Offers/Content/FirstCharge"},
    {"the monthly card, rent or no rent",
     [](json& s) {
         s["monthCard"] = false;
         s["isPaidDebt"] = false;
         s["statues"]["Money"] = 110.0;
     },
     false, "StonePanel/Offers/Content/MonthCard"},
    {"no bargain out of the food money", [](json& s) { s["firstCharge"] = true; s["statues"]["Money"] = 85.0; }, false,
     ""},
    {"ten at a time when warm", [](json& s) { s["stones"] = 1600; }, false, "DrawPanel/DrawTenButton"},
    {"one at a time when cool", [](json& s) { s["stones"] = 1600; s["statues"]["Hotness"] = 20.0; }, false,
     "DrawPanel/DrawOneButton"},
    {"one at a time when thirsty", [](json& s) { s["stones"] = 1600; s["statues"]["Water"] = 34.0; }, false,
     "DrawPanel/DrawOneButton"},
    {"a single draw with the last 160", [](json& s) { s["stones"] = 160; }, false, "DrawPanel/DrawOneButton"},
    {"the biggest top-up the spare money buys",
     [](json& s) { s["statues"]["Money"] = 900.0; }, false, "StonePanel/Offers/Content/BigCharge"},
    {"the rent held back", [](json& s) { s["statues"]["Money"] = 900.0; s["isPaidDebt"] = false; }, false,
     "StonePanel/Offers/Content/MiddleCharge"},
    {"too little beyond the rent", [](json& s) { s["statues"]["Money"] = 620.0; s["isPaidDebt"] = false; }, false, ""},
    {"the set complete: only the sign-in",
     [](json& s) {
         for (auto& c : s["collection"]) c["amount"] = 2;
         s["stones"] = 5000;
         s["firstCharge"] = true;
     },
     true, ""},
    {"the body first", [](json& s) { s["statues"]["Water"] = 25.0; s["signedToday"] = false; }, true, ""},
    {"too hot to play for hours", [](json& s) { s["statues"]["Hotness"] = 30.5; }, true, ""},
    {"the quest that the stamina allows", [](json& s) { s["stamina"] = 50.0; }, true, "QuestPanel/Quest_Boss/GoButton"},
    {"a running quest is left alone", [](json& s) { s["sideGame"]["quests"][2]["running"] = true; }, true,
     "QuestPanel/Quest_Boss/GoButton"},
    {"no stamina: the tower", [](json& s) { s["stamina"] = 10.0; }, true, "QuestPanel/Tower/GoButton"},
    {"the quest that ends before bed",
     [](json& s) { s["time"]["hours"] = 20; s["time"]["minutes"] = 50; }, true, "QuestPanel/Quest_Daily/GoButton"},
    {"nothing that ends before bed",
     [](json& s) { s["time"]["hours"] = 21; s["time"]["minutes"] = 10; }, true, ""},
};

}  // namespace

TEST(GachaStrategy, ChoosesWhatToDoOnThePhone) {
    const sim::SimCity city{{"home"}, {}, "home"};
    const sim::GachaStrategy gacha(Content());
    for (const Case& c : kCases) {
        json s = BaseState();
        c.change(s);
        const sim::SimView view(s, city);
        EXPECT_EQ(gacha.Wanted(view, c.idle).control, c.expected) << c.name;
    }
}

// The spare money: above the food reserve, and above the rent while it is unpaid, except
// for the one-time offers.
TEST(GachaStrategy, KeepsMoneyBackForFoodAndRent) {
    const sim::SimCity city{{"home"}, {}, "home"};
    json s = BaseState();
    s["statues"]["Money"] = 700.0;
    s["isPaidDebt"] = false;
    const sim::SimView due(s, city);
    EXPECT_FLOAT_EQ(sim::GachaStrategy::Spare(due, false), 700.0f - 80.0f - 500.0f);
    EXPECT_FLOAT_EQ(sim::GachaStrategy::Spare(due, true), 700.0f - 80.0f);
    s["isPaidDebt"] = true;
    const sim::SimView paid(s, city);
    EXPECT_FLOAT_EQ(sim::GachaStrategy::Spare(paid, false), 700.0f - 80.0f);
}

// The landlord's chat covers the phone and plays by itself: the player waits for it
// rather than tapping the page underneath, also in the middle of an errand.
TEST(GachaStrategy, WaitsOutTheLandlordsChat) {
    const sim::SimCity city{{"home"}, {}, "home"};
    sim::GachaStrategy gacha(Content());
    std::mt19937 random(1);
    json s = BaseState();
    s["signedToday"] = false;
    const sim::SimView open(s, city);
    const sim::SimMove first = gacha.Next(open, random);
    ASSERT_EQ(first.kind, sim::SimMove::Kind::Tap);
    EXPECT_EQ(first.target, "Phone/Screen/Apps/SideGameButton");
    s["rentChat"] = true;
    const sim::SimView covered(s, city);
    gacha.Refused(first, covered);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(gacha.Next(covered, random).kind, sim::SimMove::Kind::Wait);
    s["rentChat"] = false;
    const sim::SimView clear(s, city);
    const sim::SimMove again = gacha.Next(clear, random);
    ASSERT_EQ(again.kind, sim::SimMove::Kind::Tap);
    EXPECT_EQ(again.target, "Phone/Screen/Apps/SideGameButton");
}

namespace {

// Watches what the gacha player sees as it plays.
class Watched final : public sim::Strategy {
public:
    sim::SimMove Next(const sim::SimView& v, std::mt19937& random) override {
        const json& s = v.state;
        if (s.value("stamina", 0.0f) < lastStamina_ - 1.0f) ++questsStarted;
        lastStamina_ = s.value("stamina", 0.0f);
        maxLayer = std::max(maxLayer, s.value("layer", 1));
        const bool signedIn = s.value("signedToday", false);
        if (signedIn && !signedBefore_) ++signIns;
        signedBefore_ = signedIn;
        if (s.value("sideGame", json::object()).value("result", false)) ++results;
        if (s.value("monthCard", false)) monthCard = true;
        if (!s.value("firstCharge", true)) firstChargeBought = true;
        const sim::SimMove move = inner.Next(v, random);
        if (move.kind == sim::SimMove::Kind::Tap) ++taps;
        return move;
    }
    void Refused(const sim::SimMove& move, const sim::SimView& v) override {
        if (move.kind == sim::SimMove::Kind::Tap) ++refusedTaps;
        inner.Refused(move, v);
    }

    sim::GachaStrategy inner;
    int questsStarted = 0, maxLayer = 1, results = 0, taps = 0, refusedTaps = 0;
    int signIns = 0;
    bool monthCard = false, firstChargeBought = false;

private:
    float lastStamina_ = 1e9f;
    bool signedBefore_ = false;
};

}  // namespace

// Two days of the real game under the soak's rules: every day signed in, the one-time
// offers bought with the first money, the stones drawn, the idle hours spent on quests;
// the report counts the cards and the money paid for stones.
TEST(GachaStrategy, PlaysTheSideGameThroughItsPage) {
    const std::string content = engine::DataFiles::Folder("content");
    ASSERT_FALSE(content.empty());
    std::vector<std::string> problems;
    const game::SideGameContent side = game::SideGameContent::Load(content, problems);
    const sim::SimCity city = sim::SimCity::Load(content);

    Watched player;
    sim::SimGame game(7, player, city, 2);
    game.CheckEveryFrame();
    const sim::GameResult r = game.Play();

    EXPECT_TRUE(r.broken.empty()) << r.broken;
    EXPECT_EQ(r.day, 2);
    EXPECT_EQ(player.signIns, 2);
    EXPECT_TRUE(player.firstChargeBought);
    EXPECT_TRUE(player.monthCard);
    EXPECT_EQ(r.topUps, 2);
    EXPECT_FLOAT_EQ(r.topUpMoney, static_cast<float>(side.firstCharge.money + side.monthCard.money));
    EXPECT_GT(player.results, 0);
    EXPECT_GT(player.questsStarted, 0);
    EXPECT_EQ(r.cardsTotal, static_cast<int>(side.cards.size()));
    EXPECT_GT(r.cards, 0);
    // The page answers: refused taps are panels still sliding in, not a loop of misses.
    EXPECT_LT(player.refusedTaps, player.taps / 4 + 1);
}
