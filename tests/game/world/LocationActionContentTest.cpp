/*
 * Takes the table of action cards through three stages: the shipped content folder loaded as it
 * stands, small broken texts parsed to see what is reported and what takes the bad value's place,
 * and the shipped table built into a scene and wired to its rules. The helpers at the top feed
 * these stages: the city's map supplies the places that cards are checked against, and a valid
 * card text takes one extra member to break. In the build test the lounge and the date get their
 * game state before the scene begins, and cards are matched to their data by index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DataFiles.h"
#include "engine/ui/CanvasGroup.h"
#include "game/world/DateEnd.h"
#include "game/core/GameEnd.h"
#include "game/world/PlayerBioClock.h"
#include "game/scene/ActionCards.h"
#include "game/world/ActionStartSFX.h"
#include "game/world/OpeningHours.h"
#include "game/world/MapContent.h"
#include "game/world/StaffLounge.h"
#include "game/world/StallAction.h"
#include "tests/game/world/LocationActionFixture.h"

using game::ActionCardData;
using game::ActionCards;
using game::ActionCardsBuilt;
using game::ActionsContent;
using game::LocationAction;
using game_test::ActionScene;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "小睡" has six
// bytes, but just two of them start a character, so the result is 2.
std::size_t CodePoints(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Reads the map from disk again on each call and drops its load problems, so trouble in the map
// shows up here only through the cards that need its places.
game::MapContent City() {
    std::vector<std::string> problems;
    return game::MapContent::Load(engine::DataFiles::Folder("content"), problems);
}

// Problems are added to the caller's list, which stays the caller's to check; a load that had to
// repair something still returns content.
ActionsContent Shipped(std::vector<std::string>& problems) {
    return ActionsContent::Load(engine::DataFiles::Folder("content"), problems, City());
}

// Text read against the shipped city's places, the built-in cards going home.
ActionsContent Parse(const std::string& text, std::vector<std::string>& problems) {
    // The parser takes bare place ids, so they are copied out of the map; a card at "moon" is
    // refused because this list does not hold it.
    std::vector<std::string> ids;
    for (const game::MapPlace& p : City().places) ids.push_back(p.id);
    return ActionsContent::Parse(text, "actions.json", problems, ids, "home");
}

// The pointer leads into the content's own vector, so it must not outlive that content. An unknown
// id gives null, which is why callers assert before they read through it.
const ActionCardData* ById(const ActionsContent& c, const std::string& id) {
    const int i = c.IndexOf(id);
    return i < 0 ? nullptr : &c.actions[static_cast<std::size_t>(i)];
}

// A valid entry to break one member of.
std::string Entry(const std::string& members) {
    // Extra members go after the valid ones, so a case that adds "place" or "duration" repeats a
    // key already written. Those cases depend on the later one winning: with "place": "moon"
    // added, the report names moon and not home.
    return R"({"id": "Nap", "place": "home", "name": "小睡", "detail": "闭眼五分钟。",
               "duration": {"hours": 1, "minutes": 0})" +
           (members.empty() ? std::string() : ", " + members) + "}";
}

}  // namespace

TEST(LocationActionContent, ShippedCardsAreCompleteAndLoadCleanly) {
    std::vector<std::string> problems;
    const ActionsContent c = Shipped(problems);
    // The streamed part runs only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_GE(c.actions.size(), 20u);

    std::set<std::string> places;
    int sleeps = 0, stalls = 0;
    for (const ActionCardData& a : c.actions) {
        SCOPED_TRACE(a.id);
        places.insert(a.place);
        sleeps += a.sleep ? 1 : 0;
        stalls += a.stall ? 1 : 0;
        // Two to six characters is the range the parser enforces by shortening, counted in
        // characters because each Chinese one takes three bytes.
        EXPECT_GE(CodePoints(a.name), 2u);
        EXPECT_LE(CodePoints(a.name), 6u);
        EXPECT_FALSE(a.detail.empty());
        EXPECT_FALSE(a.icon.empty());
        EXPECT_GE(a.duration.TransToMinutes(), 1);
        // Exactly one of the two flags is set on a card: it is either a sleep itself or an
        // activity held back by the bedtime guard.
        EXPECT_NE(a.guardBedtime, a.sleep);
        // Work pays and costs the body; nothing that pays is free of effort.
        if (a.change.Money > 0.0f || a.stall) { EXPECT_LT(a.change.Energy, 0.0f); }
        if (a.sleep) { EXPECT_GT(a.change.Energy, 0.0f); }
    }
    // The set holds each place once and a load without problems admits only places of the map, so
    // equal sizes mean that no place is left without a card.
    EXPECT_EQ(places.size(), City().places.size());  // every place offers something
    EXPECT_GE(sleeps, 3);
    EXPECT_EQ(stalls, 1);

    // An assertion, because the lines below read through the pointer. The lounge bed starts locked
    // and must share its place with the shift it belongs to.
    ASSERT_NE(ById(c, c.loungeSleepAction), nullptr);
    EXPECT_TRUE(ById(c, c.loungeSleepAction)->locked);
    EXPECT_TRUE(ById(c, c.loungeSleepAction)->sleep);
    EXPECT_EQ(ById(c, c.loungeSleepAction)->place, ById(c, c.loungeWorkAction)->place);
    EXPECT_GT(ById(c, c.loungeWorkAction)->change.Money, 0.0f);  // it pays
    ASSERT_NE(ById(c, c.dateAction), nullptr);
    EXPECT_EQ(ById(c, c.dateAction)->place, "cafe");
    ASSERT_NE(ById(c, "HomeCook"), nullptr);
    EXPECT_TRUE(ById(c, "HomeCook")->locked);
    // The game's clock starts at 5:00 on day 0, which is 300 minutes, so the first bedtime has to
    // be later than that.
    EXPECT_GT(c.firstBedtime.TransToMinutes(), game::ClockTime(0, 5, 0).TransToMinutes());

    // The places of the city's table keep their hours and rain closures.
    EXPECT_TRUE(c.places.at("nightmarket").overDay);
    for (const char* rainy : {"site", "nightmarket", "park"}) EXPECT_TRUE(c.places.at(rainy).closeByRain) << rainy;
    EXPECT_EQ(c.places.at("library").open.TransToMinutes(), 8 * 60);
    EXPECT_EQ(c.places.at("library").close.TransToMinutes(), 20 * 60);
    // Every place and card with hours words both sides of them.
    for (const auto& [id, hours] : c.places) {
        if (hours.hasHours) { EXPECT_TRUE(!hours.beforeOpen.empty() && !hours.afterClose.empty()) << id; }
    }
    for (const ActionCardData& a : c.actions) {
        if (a.ownHours) { EXPECT_TRUE(!a.hours.beforeOpen.empty() && !a.hours.afterClose.empty()) << a.id; }
    }
}

// Each entry has one fault. A fault in a member the card can do without is repaired and leaves one
// card; a fault in its id, place or duration drops the card, and the empty list is then filled
// with the two built-in ones.
TEST(LocationActionContent, BadEntriesAreNamedAndFallBack) {
    struct Case {
        std::string entry;
        std::string problem;    // a part of the one problem expected
        std::size_t cards;      // cards that come out (the entry, or the built-in two)
        std::string check;      // what to look at on the card
    };
    // A duration is refused at zero and at 30 hours and costs the whole card, while a cooldown of
    // 100 hours costs only the cooldown, which becomes 0. Eight characters of a name are cut to
    // the first six.
    const std::vector<Case> cases = {
        {R"({"place": "home", "name": "小睡", "duration": {"hours": 1}})", "actions[0]: \"id\" must be", 2, ""},
        {Entry(R"("place": "moon")"), "actions[0] \"Nap\": \"place\" \"moon\" is not a place", 2, ""},
        {Entry(R"("duration": {"hours": 0, "minutes": 0})"), "\"duration\" must be", 2, ""},
        {Entry(R"("duration": {"hours": 30})"), "\"duration\" must be", 2, ""},
        {Entry(R"("name": "一二三四五六七八")"), "should have 2 to 6 characters; shortened", 1, "name"},
        {Entry(R"("startSound": "Trumpet")"), "\"startSound\" \"Trumpet\" is not a sound effect", 1, "sound"},
        {Entry(R"("sound": "meal")"), "\"sound\" is now \"startSound\" with the sound's own name (\"Eat\")", 1, "meal"},
        {Entry(R"("hours": {"open": {"hours": 9}, "close": {"hours": 17}, "refuse": "关门了。"})"),
         "\"refuse\" is now two texts", 1, "refuse"},
        {Entry(R"("stall": {"minMoney": 90, "maxMoney": 10})"), "the two are swapped", 1, "stall"},
        {Entry(R"("change": {"Energy": "lots"})"), "actions[0] \"Nap\": change.Energy: expected a number", 1, "change"},
        {Entry(R"("hours": {"open": {"hours": 9}, "close": {"hours": 9}})"), "would never open", 1, "hours"},
        {Entry(R"("sleep": true, "guardBedtime": true)"), "never guarded", 1, "guard"},
        {Entry(R"("cooldown": {"hours": 100})"), "actions[0] \"Nap\": \"cooldown\" must be", 1, "cooldown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::vector<std::string> problems;
        const ActionsContent content = Parse(R"({"actions": [)" + c.entry + "]}", problems);
        // At least one, not exactly one, since a dropped card may also bring a report that no card
        // is left. The fault itself must come first, as problems[0] is the one compared.
        ASSERT_GE(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // report begins with the file's name.
        EXPECT_EQ(problems[0].rfind("actions.json: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        ASSERT_EQ(content.actions.size(), c.cards);
        // With the entry gone, the first card is the built-in bed, so the member checks below
        // would look at the wrong card.
        if (c.cards == 2) {
            EXPECT_EQ(content.actions[0].id, "HomeSleep");  // the built-in bed and hot water
            continue;
        }
        const ActionCardData& a = content.actions[0];
        if (c.check == "name") { EXPECT_EQ(a.name, "一二三四五六"); }
        if (c.check == "sound") { EXPECT_TRUE(a.startSound.empty()); }
        if (c.check == "meal") { EXPECT_EQ(a.startSound, "Eat"); }
        // The single older text is kept and used on both sides of the hours.
        if (c.check == "refuse") { EXPECT_TRUE(a.hours.beforeOpen == "关门了。" && a.hours.afterClose == "关门了。"); }
        // The pair 90 and 10 comes out as 10 and 90, so the lower bound stays below the upper and
        // the card is still a stall.
        if (c.check == "stall") { EXPECT_TRUE(a.stall && a.minMoney == 10.0f && a.maxMoney == 90.0f); }
        if (c.check == "change") { EXPECT_EQ(a.change.Energy, 0.0f); }
        // Opening and closing both at 9:00 leave no open time; the hours are dropped and the card
        // has no limit, instead of being closed for good.
        if (c.check == "hours") { EXPECT_FALSE(a.hours.Limits()); }
        if (c.check == "guard") { EXPECT_FALSE(a.guardBedtime); }
        if (c.check == "cooldown") { EXPECT_EQ(a.cooldown.TransToMinutes(), 0); }
    }
}

// Covers faults outside a single card's members. Text without a usable list of cards brings in the
// built-in ones; a fault in an optional section drops that section and leaves the good cards
// alone.
TEST(LocationActionContent, BrokenFilesAndReferences) {
    struct Case {
        std::string text;
        std::string problem;
        bool builtIn;
    };
    // Two good cards, one of them named "Shift", so that in the lounge case only "sleepAction"
    // points at nothing. One bad name of the pair is enough to lose the lounge.
    const std::string two = "[" + Entry("") + R"(, {"id": "Shift", "place": "fastfood", "name": "打工",
                               "detail": "干活。", "duration": {"hours": 4},
                               "change": {"Money": -90, "Energy": -30}}])";
    const std::vector<Case> cases = {
        {"not json", "actions.json: ", true},
        {R"({"actions": 3})", "actions: missing or not a list", true},
        {R"({"actions": []})", "no usable card", true},
        {R"({"actions": )" + two + R"(, "staffLounge": {"sleepAction": "Lounge", "workAction": "Shift"}})",
         "staffLounge: \"sleepAction\" and \"workAction\" must name two cards; no staff lounge", false},
        {R"({"actions": )" + two + R"(, "dateAction": "Dinner"})", "dateAction: \"Dinner\" is not a card", false},
        {R"({"actions": )" + two + R"(, "places": {"moon": {}}})", "places.moon: not a place of the map", false},
        {R"({"actions": )" + two + R"(, "colors": {"plus": "green"}})", "\"green\" is not a colour", false},
        {R"({"actions": )" + two + R"(, "sleepSchedule": {"firstBedtime": {"_days": 0, "_hours": 4}}})",
         "\"firstBedtime\" must lie after the start", false},
        {R"({"actions": [)" + Entry("") + ", " + Entry("") + "]}", "actions[1]: id \"Nap\" is used twice", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        const ActionsContent content = Parse(c.text, problems);
        ASSERT_GE(problems.size(), 1u);
        // A broken file may also say that it left no card; anything else is one problem.
        if (!c.builtIn) { EXPECT_EQ(problems.size(), 1u) << problems[1]; }
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // None of the texts has a card called HomeSleep, so finding it at index 0 proves that the
        // built-in list took over, and not finding it there proves that it did not.
        EXPECT_EQ(content.IndexOf("HomeSleep") == 0, c.builtIn);
        EXPECT_TRUE(content.loungeSleepAction.empty());
        EXPECT_TRUE(content.dateAction.empty());
        // Holds for the case that asks for 4:00 too: 240 minutes lie before the start at 300, so
        // that value must have been replaced.
        EXPECT_GT(content.firstBedtime.TransToMinutes(), game::ClockTime(0, 5, 0).TransToMinutes());
    }
}

TEST(LocationActionContent, BuildWiresEveryCardToItsRules) {
    std::vector<std::string> problems;
    const ActionsContent content = Shipped(problems);
    ActionScene s;
    auto* gameEnd = s.scene.CreateNode("End")->AddComponent<game::GameEnd>();
    engine::Node* parent = s.scene.CreateNode("TravelCards");
    parent->rect.sizeDelta = {900.0f, 0.0f};
    // The cards are built from the same content object that the loop below compares them with, so
    // index i means the same card on both sides.
    const ActionCardsBuilt built = ActionCards::Build(s.scene, parent, content, {s.sm, gameEnd, nullptr, nullptr, nullptr, nullptr, false, &s.state});
    // Wired to the game state as the scene wires them.
    built.staffLounge->state = &s.state;
    built.dateEnd->state = &s.state;
    s.Begin();

    // Asserted because the loop indexes both lists with one counter.
    ASSERT_EQ(built.actions.size(), content.actions.size());
    for (std::size_t i = 0; i < built.actions.size(); ++i) {
        const LocationAction* a = built.actions[i];
        const ActionCardData& data = content.actions[i];
        SCOPED_TRACE(data.id);
        // The card's own index, its slot in the manager and its row in the content must agree,
        // since places are shown by index and the rain check below goes from a card back to its
        // data the same way.
        EXPECT_EQ(a->index, static_cast<int>(i));
        EXPECT_EQ(built.manager->Actions()[i], a);
        EXPECT_EQ(a->node, s.scene.Find("TravelCards/ActionList/Card_" + data.id));
        EXPECT_NE(a->node->Find("ConfirmButton"), nullptr);
        EXPECT_NE(a->node->Find("CancelButton"), nullptr);
        EXPECT_FALSE(a->node->activeSelf());  // until the map shows its place
        EXPECT_EQ(a->IsActive, !data.locked);
        // The hooks are tested for being set, not called: a sleeping card gets the sleep hook and
        // a guarded one gets the bedtime hook.
        EXPECT_EQ(static_cast<bool>(a->sleepCheck), data.sleep);
        EXPECT_EQ(static_cast<bool>(a->forceSleepCheck), data.guardBedtime);
        EXPECT_EQ(dynamic_cast<const game::StallAction*>(a) != nullptr, data.stall);
        EXPECT_EQ(a->nameUI->text, data.name);
        EXPECT_EQ(a->timeUI->text, a->TimeToString());
        // A mark has room for four strokes on the narrow card.
        for (const engine::Label* mark : {a->hotUI, a->energyUI, a->waterUI}) {
            EXPECT_LE(CodePoints(mark->text), 4u) << mark->text;
        }
    }
    for (const auto& [id, sound] : std::vector<std::pair<const char*, const char*>>{
             {"Bath", "Bath"}, {"SetMeal", "Eat"}, {"HomeHotWater", "Drink"}}) {
        const auto* sfx = built.Find(id)->node->GetComponent<game::ActionStartSFX>();
        ASSERT_NE(sfx, nullptr) << id;
        EXPECT_EQ(sfx->action, built.Find(id));
        EXPECT_EQ(sfx->sfxName, sound);
    }
    // A card without a start sound gets no sound component, which leaves it with the ordinary
    // confirm sounds.
    EXPECT_EQ(built.Find("KitchenShift")->node->GetComponent<game::ActionStartSFX>(), nullptr);

    // The rain list is every card of the outdoor places.
    std::set<std::string> rainy;
    // A rain limit knows its card but not the place, so the place is looked up in the content
    // through the card's index.
    for (const auto* limit : built.rainCloseList) rainy.insert(content.actions[static_cast<std::size_t>(limit->Action()->index)].place);
    EXPECT_EQ(rainy, (std::set<std::string>{"site", "nightmarket", "park"}));
    // The set above shows that no other place is in the list; the count shows that no card of
    // these three is missing from it.
    EXPECT_EQ(built.rainCloseList.size(),
              built.ActionsAt("site").size() + built.ActionsAt("nightmarket").size() + built.ActionsAt("park").size());

    EXPECT_EQ(built.staffLounge->sleepAction, built.Find("StaffLounge"));
    EXPECT_EQ(built.staffLounge->MoneyThreshold, 320.0f);
    EXPECT_EQ(built.dateEnd->dateAction, built.Find("Date"));
    EXPECT_EQ(built.bioClock->NextForceSleepTime().TransToMinutes(), content.firstBedtime.TransToMinutes());
    EXPECT_FALSE(built.blackOut->node->activeSelf());

    // At home at 5:00: the bed, the hot water; the shower and the stove wait for their items.
    built.manager->SetActiveActions(built.ActionsAt("home"));
    // Being in the place's list is not enough to be shown: the cook card belongs to home too, but
    // it is locked and stays hidden. The bath is hidden because home is the place on show.
    EXPECT_TRUE(built.Find("HomeSleep")->node->activeSelf());
    EXPECT_TRUE(built.Find("HomeHotWater")->node->activeSelf());
    EXPECT_FALSE(built.Find("HomeCook")->node->activeSelf());
    EXPECT_FALSE(built.Find("HomeShower")->node->activeSelf());
    EXPECT_FALSE(built.Find("Bath")->node->activeSelf());
    // The bath opens at 10:00, so at 5:00 its card is closed and grey.
    EXPECT_FALSE(built.Find("Bath")->IsOpen);
    // Opening hours are kept apart from being shown: the bath's card is hidden here and still
    // knows that it is closed.
    EXPECT_TRUE(built.Find("SetMeal")->IsOpen);

    // The first sleep of the game is refused until after 19:00 of day 0.
    built.Find("HomeSleep")->OnYesButtonClick();
    // The refusal must leave the clock at rest. Begin emptied the feed earlier, so the one notice
    // counted below is the answer to this confirm.
    EXPECT_FALSE(s.sm->IsTimeAtPassing);
    const auto notices = s.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find("19点整"), std::string::npos) << notices[0].text;
}
