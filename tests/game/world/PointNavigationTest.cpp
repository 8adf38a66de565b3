/*
 * Tests the city map: the search for the shortest route, the trips that follow a tap, and what a
 * trip does to the clock, money, marker, cards and notices. MapFixture builds a small scene with
 * the needed components wired together. A test adjusts it, calls Begin, taps a point's button and
 * then runs frames until the trip ends. The game state and the clock are shared by the parts, so
 * the order of taps, mode changes and frames matters. Notices and sounds are collected and emptied
 * when read, which is why tests often read them once just to discard them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Line.h"
#include "engine/ui/Toggle.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/feedback/MessageManager.h"
#include "game/ui/ScrollUpDown.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "game/world/PointNavigation.h"
#include "tests/game/core/TestSound.h"

using game::PointNavigation;
using game::Road;
using game::RoadType;
using game::StatusManager;

namespace {

constexpr RoadType W = RoadType::OnlyWalk;
constexpr RoadType C = RoadType::OnlyCar;
constexpr RoadType B = RoadType::Both;

// A map of lettered points in a row, 100 pixels apart, joined by the given roads, with the
// status manager, the feed, the sound player, the panel's scroll control and a card list.
// Natural time is off so that the clock only moves for trips.
struct MapFixture {
    game_test::TestSound sound;
    game::GameState state;  // outlives the scene, as the scene's own does
    engine::Scene scene{"Test", nullptr, 1};
    game::MessageManager* feed = nullptr;
    StatusManager* sm = nullptr;
    PointNavigation* nav = nullptr;
    game::ScrollUpDown* scroll = nullptr;
    game::LocationActionManager* cards = nullptr;
    engine::Node* marker = nullptr;

    // The roads are taken by value because the constructor fills in a line for each one. The start
    // index is used as it is, even if no such point exists, so that a bad saved position can be
    // tested. Everything is linked here, before Begin, and a test can still change points or add
    // cards in between.
    MapFixture(int pointCount, std::vector<Road> roads, int start = 0) {
        sound.Attach(scene, {"CantTip", "EnterB", "Spend_Money", "ButtonClick"});
        feed = scene.CreateNode("Feed")->AddComponent<game::MessageManager>();
        sm = scene.CreateNode("Statue")->AddComponent<StatusManager>();
        sm->state = &state;
        sm->ToggleSetTimePass(false);

        engine::Node* panel = scene.CreateNode("Panel");
        scroll = panel->AddComponent<game::ScrollUpDown>();
        cards = panel->CreateChild("Cards")->AddComponent<game::LocationActionManager>();
        cards->statusManager = sm;

        engine::Node* map = scene.CreateNode("Map");
        map->rect.sizeDelta = {1000, 400};
        nav = map->AddComponent<PointNavigation>();
        nav->state = &state;
        engine::Node* lines = map->CreateChild("Roads");
        for (int i = 0; i < pointCount; ++i) {
            // Point 0 is "A", point 1 is "B" and so on. Arrival notices contain these letters, so
            // a trip to point 2 must announce C.
            const std::string name(1, static_cast<char>('A' + i));
            engine::Node* chip = map->CreateChild("Point_" + name);
            chip->rect.anchoredPosition = {100.0f * static_cast<float>(i), 50.0f};
            chip->AddComponent<engine::Image>();
            chip->AddComponent<engine::Button>();
            game::WayPoint p;
            p.index = i;
            p.transform = chip;
            p.name = name;
            // Each point offers the single action with its own number, so exactly one card should
            // be showing when AddCards has made a card for each point.
            p.ActionList = {i};
            nav->wayPoints.push_back(p);
        }
        for (Road& r : roads) {
            // The line has to be attached before the road is copied into the map, or the map's
            // copy would have none to place and colour.
            r.lr = lines->CreateChild("Road")->AddComponent<engine::Line>();
            nav->roads.push_back(r);
        }
        marker = map->CreateChild("Marker");
        nav->PlayerLocTransForm = marker;
        nav->statusManager = sm;
        nav->sUpDown = scroll;
        nav->locationAM = cards;
        nav->NowPointIndex() = start;
        // Trip times by taxi are divided by this in whole minutes: 35 minutes become 11.
        nav->taxiSpeed = 3;
    }

    // A card numbered like each point, so the shown card tells where the player is.
    void AddCards(int count) {
        // Tests call this before Begin, so the cards exist when the map first shows those of the
        // starting point.
        for (int i = 0; i < count; ++i) {
            auto* card = cards->node->CreateChild("Card")->AddComponent<game::LocationAction>();
            card->index = i;
        }
    }

    void Begin() {
        scene.Begin();
        // Whatever the start itself posts or plays is thrown away, so that later checks see only
        // what the test caused.
        feed->TakePosted();
        sound.Played();
    }

    void Frame() { scene.Tick(1.0f / 60.0f); }

    void Tap(int point) {
        // Goes through the button's click event, as a player's tap does, so the listener that the
        // map puts on the button is tested too.
        nav->wayPoints[static_cast<std::size_t>(point)].transform->GetComponent<engine::Button>()->onClick.Invoke();
    }

    // Runs frames until the trip has ended; returns how many it took.
    int FinishTrip() {
        int frames = 0;
        // The limit keeps a trip that never ends from hanging the test run. The test then goes on
        // with the trip unfinished and fails at its own checks.
        while (nav->Moving() && frames < 10000) {
            Frame();
            ++frames;
        }
        return frames;
    }

    int Minutes() const { return sm->NowTime().TransToMinutes(); }

    // Empties the feed and keeps the texts only. Tests that also check the icon or the display
    // time read the feed directly, and must do so before calling this.
    std::vector<std::string> Posted() {
        std::vector<std::string> texts;
        for (const auto& m : feed->TakePosted()) texts.push_back(m.text);
        return texts;
    }

    std::vector<int> Route(int from, int to, int& minutes) const {
        std::vector<int> points;
        // The search lists the destination first and leaves out the starting point. The walk A, B,
        // C is therefore {2, 1}.
        for (const auto& p : nav->FindRoute(from, to, minutes)) points.push_back(p.index);
        return points;
    }
};

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// The clock starts at 5:00, which is minute 300.
constexpr int kStart = 5 * 60;

}  // namespace

// ---------------------------------------------------------------- route search

struct RouteCase {
    // Shown in failure messages; the test itself is named by its number.
    const char* what;
    int points;
    std::vector<Road> roads;
    bool taxi;
    int target;
    Ints path;  // destination first; empty: no route
    // The total over the whole route, and 0 when there is none.
    int minutes;
};

// GoogleTest picks this up by argument type and prints the description in place of the raw bytes
// of the parameter.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.what; }

class RouteSearch : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteSearch, FindsTheExpectedRoute) {
    const RouteCase& c = GetParam();
    MapFixture f(c.points, c.roads);
    f.Begin();
    if (c.taxi) f.nav->SetTaxi(true);
    // Starting at -1 shows that the search really wrote its result: without a route it must set 0,
    // not leave the variable alone.
    int minutes = -1;
    EXPECT_EQ(f.Route(0, c.target, minutes), c.path) << c.what;
    EXPECT_EQ(minutes, c.minutes) << c.what;
}

// The table covers addition of roads, improvement of a label already given, ties, the two travel
// modes and roads that may not be used. In the detour case 10 + 10 = 20 beats the direct 40. In
// the case of the taxi's longer road, the direct 10 is for walkers only, so the taxi needs 15 + 15
// = 30. Roads of zero or negative length are skipped from either end, so they can neither serve as
// shortcuts nor lower a total.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteSearch,
    ::testing::Values(
        RouteCase{"two walked roads add up", 3, {{B, 0, 1, 20}, {B, 1, 2, 15}}, false, 2, {2, 1}, 35},
        RouteCase{"a shorter detour beats a direct road", 3, {{B, 0, 2, 40}, {B, 0, 1, 10}, {B, 1, 2, 10}}, false, 2,
                  {2, 1}, 20},
        // The first label of C comes through A's road of 30, then B improves it; the
        // route must follow the improvement, not the first label.
        RouteCase{"a later, shorter label replaces an earlier one", 3, {{B, 0, 2, 30}, {B, 0, 1, 10}, {B, 1, 2, 10}},
                  false, 2, {2, 1}, 20},
        // Equal lengths: A-B-D and A-C-D are both 20. B is queued first, so B labels D
        // first and C's equal offer is not taken.
        RouteCase{"a tie goes to the route the queue finds first", 4,
                  {{B, 0, 1, 10}, {B, 0, 2, 10}, {B, 1, 3, 10}, {B, 2, 3, 10}}, false, 3, {3, 1}, 20},
        // The same roads with A's two roads swapped: now C is queued before B, and C
        // reaches D first although B's road to D is earlier in the list.
        RouteCase{"queue order, not road order alone, decides a tie", 4,
                  {{B, 0, 2, 10}, {B, 0, 1, 10}, {B, 1, 3, 10}, {B, 2, 3, 10}}, false, 3, {3, 2}, 20},
        RouteCase{"a car-only road is closed on foot", 2, {{C, 0, 1, 10}}, false, 1, {}, 0},
        RouteCase{"a car-only road is open to the taxi", 2, {{C, 0, 1, 10}}, true, 1, {1}, 10},
        RouteCase{"a walk-only path is closed to the taxi", 2, {{W, 0, 1, 10}}, true, 1, {}, 0},
        RouteCase{"a walk-only path is open on foot", 2, {{W, 0, 1, 10}}, false, 1, {1}, 10},
        RouteCase{"the taxi takes the longer road it may use", 3, {{W, 0, 2, 10}, {B, 0, 1, 15}, {C, 1, 2, 15}}, true, 2,
                  {2, 1}, 30},
        RouteCase{"a zero-minute road is never used", 2, {{B, 0, 1, 0}}, false, 1, {}, 0},
        // Walked from its far end too: B reaches A only through C.
        RouteCase{"a zero-minute road is not a shortcut either way", 3, {{B, 1, 0, 0}, {B, 0, 2, 10}, {B, 2, 1, 10}},
                  false, 1, {1, 2}, 20},
        RouteCase{"a negative road is never used", 2, {{B, 0, 1, -5}}, false, 1, {}, 0},
        RouteCase{"the current point is no destination", 2, {{B, 0, 1, 10}}, false, 0, {}, 0},
        RouteCase{"an island point has no route", 3, {{B, 0, 1, 10}}, false, 2, {}, 0}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return "Case" + std::to_string(info.index); });

TEST(PointNavigation, CheckRoadAnswersFromEitherEndByMode) {
    MapFixture f(3, {});
    f.Begin();
    const Road both{B, 0, 1, 10};
    const Road car{C, 0, 1, 10};
    const Road walk{W, 0, 1, 10};
    // The answer is the index at the other end of the road. It is -1 when the given point is not
    // on the road or the present travel mode may not use it, so callers cannot tell these two
    // cases apart.
    EXPECT_EQ(f.nav->CheckRoad(both, 0), 1);
    EXPECT_EQ(f.nav->CheckRoad(both, 1), 0);
    EXPECT_EQ(f.nav->CheckRoad(both, 2), -1);
    EXPECT_EQ(f.nav->CheckRoad(walk, 1), 0);
    EXPECT_EQ(f.nav->CheckRoad(car, 0), -1);
    f.nav->SetTaxi(true);
    EXPECT_EQ(f.nav->CheckRoad(car, 1), 0);
    EXPECT_EQ(f.nav->CheckRoad(walk, 0), -1);
    EXPECT_EQ(f.nav->CheckRoad(both, 0), 1);
}

// ---------------------------------------------------------------- trips

TEST(PointNavigation, WalkingTripPassesTheRouteAndAnimatesTheMarkerOverThePass) {
    MapFixture f(3, {{B, 0, 1, 20}, {B, 1, 2, 15}});
    f.AddCards(3);
    f.Begin();
    const engine::Vector2 home = f.marker->rect.WorldPosition();
    // The panel is up while the player is at rest, goes down for the trip and comes back up after
    // arrival.
    EXPECT_TRUE(f.scroll->GetIsUp());

    f.Tap(2);
    EXPECT_TRUE(f.nav->Moving());
    EXPECT_TRUE(f.sm->IsTimeAtPassing);
    // Walking starts with its own sound and no notice; the feed stays quiet until arrival.
    EXPECT_EQ(f.sound.Played(), Texts{"EnterB"});
    EXPECT_TRUE(f.Posted().empty());
    EXPECT_FALSE(f.scroll->GetIsUp());

    // 35 minutes at 75 game minutes per real second: two halves of 0.2333 s. A few
    // frames in, the marker has shrunk but not moved.
    for (int i = 0; i < 5; ++i) f.Frame();
    EXPECT_GT(f.marker->rect.localScale.x, 0.0f);
    EXPECT_LT(f.marker->rect.localScale.x, 1.0f);
    // Five frames are about 0.08 s, well inside the first half of 0.2333 s. Position and current
    // point change together at the middle, once the marker has shrunk away, so both must still be
    // the old ones here.
    EXPECT_EQ(f.marker->rect.WorldPosition(), home);
    EXPECT_EQ(f.nav->NowPointIndex(), 0);

    // The five frames already run belong to the trip, so they are added before comparing with
    // 0.4667 × 60 = 28. One frame of tolerance allows for rounding at the two half-way ends.
    const int frames = 5 + f.FinishTrip();
    EXPECT_NEAR(frames, 28, 1);  // 0.4667 s at 60 frames a second
    EXPECT_EQ(f.nav->NowPointIndex(), 2);
    EXPECT_EQ(f.marker->rect.WorldPosition(), f.nav->FindWorldPosition(2));
    EXPECT_FLOAT_EQ(f.marker->rect.localScale.x, 1.0f);
    // The trip and the pass of time are tracked separately, and these extra frames give the clock
    // room to finish its last minutes before it is read.
    for (int i = 0; i < 3; ++i) f.Frame();
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    EXPECT_EQ(f.Minutes(), kStart + 35);
    EXPECT_TRUE(f.scroll->GetIsUp());
    EXPECT_FALSE(f.cards->Actions()[0]->node->activeSelf());
    EXPECT_TRUE(f.cards->Actions()[2]->node->activeSelf());

    const auto posted = f.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    // The weather part is taken from the status manager, so this checks how the notice is put
    // together and not the day's temperatures.
    EXPECT_EQ(posted[0].text, "已到达C，" + f.sm->GetWeatherString());
    EXPECT_EQ(posted[0].icon, static_cast<int>(game::IconType::weather));
    EXPECT_FLOAT_EQ(posted[0].time, 3.0f);
}

TEST(PointNavigation, TaxiPassesATripDividedBySpeedAndChargesTheAnnouncedFare) {
    MapFixture f(3, {{C, 0, 1, 20}, {C, 1, 2, 15}});
    f.Begin();
    f.nav->SetTaxi(true);
    // Choosing the taxi plays a button sound, which must not be mistaken for the sound of the ride
    // being called.
    f.sound.Played();

    f.Tap(2);
    // The whole fare is taken at the tap, before the first frame: 35 / 5 + 5 = 12 leaves 188 of
    // the opening 200.
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 200.0f - 12.0f);  // 35 / 5 + 5
    const auto posted = f.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "已为您叫到车，本次行程预计费用为￥12。");
    EXPECT_EQ(posted[0].icon, static_cast<int>(game::IconType::map));
    EXPECT_EQ(f.sound.Played(), Texts{"Spend_Money"});

    f.FinishTrip();
    for (int i = 0; i < 3; ++i) f.Frame();
    // The clock gets the time divided by the speed with the rest dropped, so 35 / 3 gives 11,
    // while the fare still counts all 35 minutes.
    EXPECT_EQ(f.Minutes(), kStart + 11);  // 35 / 3
    EXPECT_EQ(f.nav->NowPointIndex(), 2);
    // Arrival must not charge a second time.
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 188.0f);
}

// The player's money before a ride that costs 11, and whether the ride should go ahead.
struct FareCase {
    float money;
    bool rides;
};

void PrintTo(const FareCase& c, std::ostream* os) { *os << "money " << c.money; }

class TaxiFare : public ::testing::TestWithParam<FareCase> {};

TEST_P(TaxiFare, IsPaidWhenCalledOrTheRideIsRefused) {
    const FareCase c = GetParam();
    MapFixture f(2, {{B, 0, 1, 30}});  // fare 30 / 5 + 5 = 11
    f.Begin();
    f.nav->SetTaxi(true);
    // The money is set after Begin, so it replaces the opening 200. The next two lines discard
    // anything that this or the mode change may have posted or played.
    f.sm->SetPlayerMoney(c.money);
    f.Posted();
    f.sound.Played();

    f.Tap(1);
    if (c.rides) {
        // A player with exactly 11 may ride and ends with 0; the fare has only to be covered, not
        // exceeded.
        EXPECT_TRUE(f.nav->Moving());
        EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), c.money - 11.0f);
        return;
    }
    EXPECT_FALSE(f.nav->Moving());
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    // A refusal takes nothing at all, not even what is left, and a debt stays as it was.
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), c.money);
    EXPECT_EQ(f.sound.Played(), Texts{"CantTip"});
    const auto posted = f.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "余额不足，无法叫车。");
    EXPECT_EQ(posted[0].icon, static_cast<int>(game::IconType::map));
    EXPECT_TRUE(f.scroll->GetIsUp());  // the panel stays on the cards
    // A second of frames would bring out a trip or a pass of time that had been started in spite
    // of the refusal. A 30 minute taxi ride would be over by then.
    for (int i = 0; i < 60; ++i) f.Frame();
    EXPECT_EQ(f.Minutes(), kStart);
    EXPECT_EQ(f.nav->NowPointIndex(), 0);
    // The route has been found before the money is checked, so the refusal must not leave it
    // behind as the last path.
    EXPECT_TRUE(f.nav->LastPath().empty());

    // Walking there is still possible and costs nothing.
    f.nav->SetTaxi(false);
    f.Tap(1);
    f.FinishTrip();
    EXPECT_EQ(f.nav->NowPointIndex(), 1);
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), c.money);
}

// The first two values lie on either side of the limit: 11 just pays the fare, and 10.5 must not
// be rounded up to do so. The others cover an empty purse and a debt.
INSTANTIATE_TEST_SUITE_P(Money, TaxiFare,
                         ::testing::Values(FareCase{11.0f, true}, FareCase{10.5f, false}, FareCase{0.0f, false},
                                           FareCase{-20.0f, false}));

TEST(PointNavigation, ATaxiRideShorterThanTheSpeedPassesNoTimeAndArrivesAtOnce) {
    MapFixture f(2, {{B, 0, 1, 2}});
    f.Begin();
    f.nav->SetTaxi(true);
    f.Tap(1);
    // The ride lasts 2 / 3 = 0 whole minutes, so no pass of time begins. The trip must not wait
    // for one to end, or it would never arrive.
    EXPECT_FALSE(f.sm->IsTimeAtPassing);
    EXPECT_LE(f.FinishTrip(), 1);
    for (int i = 0; i < 3; ++i) f.Frame();
    EXPECT_EQ(f.Minutes(), kStart);
    EXPECT_EQ(f.nav->NowPointIndex(), 1);
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 195.0f);  // 2 / 5 + 5
}

TEST(PointNavigation, NoRouteIsRefusedWithoutMovingOrPassingTime) {
    MapFixture f(3, {{C, 0, 1, 10}, {W, 0, 2, 10}});
    f.Begin();
    // The three refusals are a car-only road on foot, a walk-only road by taxi, and the point
    // where the player already stands. All three get the same sound and the same text.
    for (const auto& [taxi, target] : std::vector<std::pair<bool, int>>{{false, 1}, {true, 2}, {false, 0}}) {
        f.nav->SetTaxi(taxi);
        // Sounds from changing the mode are dropped here, since each round expects the refusal
        // sound alone.
        f.sound.Played();
        f.Tap(target);
        EXPECT_FALSE(f.nav->Moving());
        EXPECT_EQ(f.sound.Played(), Texts{"CantTip"});
        EXPECT_EQ(f.Posted(), Texts{"无法到达目标地点，请更换出行方式。"});
    }
    f.Frame();
    EXPECT_EQ(f.Minutes(), kStart);
    EXPECT_FLOAT_EQ(f.sm->PlayerMoney(), 200.0f);
}

TEST(PointNavigation, BusyPlayerIsToldSoWithoutASoundAndATripInProgressIgnoresTaps) {
    MapFixture f(3, {{B, 0, 1, 30}, {B, 0, 2, 30}});
    f.Begin();
    // An hour of some other activity makes the player busy without any trip being under way, which
    // is the case the waiting notice is for.
    f.sm->AddTime(60);
    f.Tap(1);
    EXPECT_FALSE(f.nav->Moving());
    EXPECT_EQ(f.Posted(), Texts{"当前忙，请等待其他活动完成..."});
    EXPECT_TRUE(f.sound.Played().empty());
    // Ends that activity so the next tap is accepted. The earlier tap must not have been
    // remembered.
    f.sm->StopTimePassing();

    f.Tap(1);
    ASSERT_TRUE(f.nav->Moving());
    f.sound.Played();
    f.Posted();
    // Still travelling once the pass is cut short: a second tap is ignored silently.
    f.sm->StopTimePassing();
    // The clock no longer passes time, so the busy check would let this tap through. Only the
    // check for a running trip can stop it, and that one says nothing.
    f.Tap(2);
    EXPECT_TRUE(f.Posted().empty());
    EXPECT_TRUE(f.sound.Played().empty());
    f.FinishTrip();
    // Point 1 and not 2: the ignored tap must not have redirected the trip either.
    EXPECT_EQ(f.nav->NowPointIndex(), 1);
}

TEST(PointNavigation, ArrivingWhereNothingIsOfferedHidesEveryCard) {
    MapFixture f(2, {{B, 0, 1, 10}});
    f.AddCards(1);
    // Point 1 now offers no action. An empty list must mean "show nothing" and not "leave the
    // cards as they were".
    f.nav->wayPoints[1].ActionList.clear();
    f.Begin();
    EXPECT_TRUE(f.cards->Actions()[0]->node->activeSelf());
    // The argument is an action number, not a point number. The answer depends on whether the
    // player's present point lists that action.
    EXPECT_TRUE(f.nav->IsIndexAtPoint(0));
    f.Tap(1);
    f.FinishTrip();
    EXPECT_FALSE(f.cards->Actions()[0]->node->activeSelf());
    EXPECT_FALSE(f.nav->IsIndexAtPoint(0));
}

TEST(PointNavigation, ASavedPointPlacesTheMarkerAndShowsItsCardsAtStart) {
    MapFixture f(3, {}, 2);
    f.AddCards(3);
    f.Begin();
    EXPECT_EQ(f.marker->rect.WorldPosition(), f.nav->FindWorldPosition(2));
    EXPECT_TRUE(f.cards->Actions()[2]->node->activeSelf());
    EXPECT_FALSE(f.cards->Actions()[0]->node->activeSelf());
}

TEST(PointNavigation, ASavedPointThatNamesNoPointFallsBackToTheFirst) {
    // The map has points 0 to 2, so 7 fits none. The fallback is also written to the stored
    // position, as the next check shows, so later code does not index with 7.
    MapFixture f(3, {}, 7);
    f.Begin();
    EXPECT_EQ(f.nav->NowPointIndex(), 0);
    EXPECT_EQ(f.marker->rect.WorldPosition(), f.nav->FindWorldPosition(0));
}

// ---------------------------------------------------------------- temperature offsets

TEST(PointNavigation, OffsetsComeFromThePointAtRestFromWalkingOnFootAndFromNothingInATaxi) {
    MapFixture f(2, {{B, 0, 1, 30}});
    f.nav->wayPoints[0].PlusBasicHotness = 2.0f;
    f.nav->wayPoints[0].PlusMaxHotness = 2.0f;
    f.nav->wayPoints[1].PlusBasicHotness = -6.0f;
    // Walking has offsets of its own, chosen here to differ from those of both points, so each sum
    // tells which source it came from.
    f.nav->walkplusBasicHotness = 3.0f;
    f.nav->walkplusMaxHotness = 4.0f;
    f.Begin();
    const auto sums = [&] {
        float basic = 0.0f, max = 0.0f;
        // The event passes both numbers by reference and its listeners add their share, so
        // starting from 0 leaves just the map's contribution.
        f.sm->TemperatureBasicMaxEvent.Invoke(basic, max);
        return std::pair{basic, max};
    };
    EXPECT_EQ(sums(), (std::pair{2.0f, 2.0f}));

    f.Tap(1);
    // The walking offsets take the place of the point's own. Adding them would give 5 and 6
    // instead of 3 and 4.
    EXPECT_EQ(sums(), (std::pair{3.0f, 4.0f}));
    // Past the middle the player already stands at the destination, but walks on.
    for (int i = 0; i < 20; ++i) f.Frame();
    ASSERT_EQ(f.nav->NowPointIndex(), 1);
    ASSERT_TRUE(f.nav->Moving());
    EXPECT_EQ(sums(), (std::pair{3.0f, 4.0f}));
    f.FinishTrip();
    // Only the basic offset was set for this point, so the second number stays 0.
    EXPECT_EQ(sums(), (std::pair{-6.0f, 0.0f}));

    f.nav->SetTaxi(true);
    f.Tap(0);
    ASSERT_TRUE(f.nav->Moving());
    // In the taxi neither the point left behind nor walking counts, so the sums are exactly zero.
    EXPECT_EQ(sums(), (std::pair{0.0f, 0.0f}));
    f.FinishTrip();
    EXPECT_EQ(sums(), (std::pair{2.0f, 2.0f}));
    // The arrival notice reads the day's range at the destination.
    EXPECT_EQ(f.Posted().back(), "已到达A，最高温：34°，最低温：20°。");
}

// ---------------------------------------------------------------- mode toggles and lines

TEST(PointNavigation, SetTaxiSwitchesSpeedAndShowsTheChosenModePressedIn) {
    MapFixture f(2, {});
    // The toggles are optional links that the fixture leaves out. The other tests switch modes
    // without them, so SetTaxi has to work with or without toggles.
    engine::Node* bar = f.scene.CreateNode("Modes");
    auto* walk = bar->CreateChild("Walk")->AddComponent<engine::Toggle>();
    auto* taxi = bar->CreateChild("Taxi")->AddComponent<engine::Toggle>();
    f.nav->walkToggle = walk;
    f.nav->taxiToggle = taxi;
    f.Begin();
    const engine::Color grey{0.65f, 0.65f, 0.65f, 1.0f};
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};

    f.nav->SetTaxi(true);
    EXPECT_EQ(f.sound.Played(), Texts{"ButtonClick"});
    EXPECT_TRUE(f.nav->Taxi());
    EXPECT_EQ(f.nav->Speed(), 3);
    EXPECT_EQ(taxi->colors.normalColor, grey);
    // The selected colour is changed along with the normal one; otherwise a toggle that holds the
    // selection would not show the chosen mode.
    EXPECT_EQ(taxi->colors.selectedColor, grey);
    EXPECT_EQ(walk->colors.normalColor, white);
    EXPECT_EQ(walk->colors.selectedColor, white);

    f.nav->SetTaxi(false);
    EXPECT_FALSE(f.nav->Taxi());
    // On foot the speed is 1, so dividing by it leaves walking times unchanged.
    EXPECT_EQ(f.nav->Speed(), 1);
    EXPECT_EQ(walk->colors.normalColor, grey);
    EXPECT_EQ(taxi->colors.normalColor, white);
}

TEST(PointNavigation, RoadLinesJoinTheirPointsInTheColourOfTheirKind) {
    MapFixture f(3, {{W, 0, 1, 10}, {C, 1, 2, 10}, {B, 2, 0, 10}});
    f.Begin();
    const auto& roads = f.nav->roads;
    for (const Road& r : roads) {
        const engine::RectTransform& line = r.lr->node->rect;
        // A line keeps its ends in its own local space, so they are converted to world space
        // before being compared with the points. A plain copy of world positions into the line
        // would fail here if its node has an offset.
        EXPECT_EQ(line.LocalToWorld(r.lr->start), f.nav->FindWorldPosition(r.startIndex));
        EXPECT_EQ(line.LocalToWorld(r.lr->end), f.nav->FindWorldPosition(r.endIndex));
    }
    EXPECT_EQ(roads[0].lr->color, f.nav->walkColor);
    EXPECT_EQ(roads[1].lr->color, f.nav->roadColor);
    // A road open to both modes shares the colour of car-only roads; the walking colour is kept
    // for roads the taxi cannot use.
    EXPECT_EQ(roads[2].lr->color, f.nav->roadColor);
}
