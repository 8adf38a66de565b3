// The shipped city and the checks that keep a broken map.json from breaking the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataFiles.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/views/TravelPanel.h"
#include "game/world/MapContent.h"
#include "game/world/PointNavigation.h"

using game::MapContent;
using game::RoadType;

namespace {

// Which places can be reached from the start on foot and by taxi, through the map's own
// route search.
struct Reach {
    // One entry per place in each list, at the same index as in the content's places.
    std::vector<bool> walk, taxi;
};

// Builds a bare map of points and roads, with no status manager, marker or cards, because the
// route search needs just the points, the roads and the travel mode. It then asks for a route from
// the start to each place, once on foot and once by taxi.
Reach ReachFromStart(const MapContent& c) {
    game::GameState state;  // outlives the scene, as the scene's own does
    engine::Scene scene{"Test", nullptr, 1};
    auto* nav = scene.CreateNode("Map")->AddComponent<game::PointNavigation>();
    nav->state = &state;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
        game::WayPoint p;
        p.index = static_cast<int>(i);
        p.name = c.places[i].name;
        nav->wayPoints.push_back(p);
    }
    for (const auto& r : c.roads) nav->roads.push_back(r.road);
    // The accessor returns a reference, so this writes the player's position. It is set before
    // Begin, when the map reads where the player stands.
    nav->NowPointIndex() = c.startIndex;
    scene.Begin();
    Reach reach;
    // On foot comes first, then the taxi. The mode has to be set before the searches because
    // FindRoute takes it from the map and not from an argument.
    for (const bool taxi : {false, true}) {
        nav->SetTaxi(taxi);
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            int minutes = 0;
            // FindRoute gives an empty path for the point the player is already at, so the start
            // is counted as reached without asking. Otherwise it would look cut off in both modes.
            const bool found = static_cast<int>(i) == c.startIndex ||
                               !nav->FindRoute(c.startIndex, static_cast<int>(i), minutes).empty();
            (taxi ? reach.taxi : reach.walk).push_back(found);
        }
    }
    return reach;
}

// Every route between two places in one mode, by the map's own search: the lengths in
// minutes of the shortest routes that exist.
std::vector<int> RouteLengths(const MapContent& c, bool taxi) {
    game::GameState state;  // outlives the scene, as the scene's own does
    engine::Scene scene{"Test", nullptr, 1};
    auto* nav = scene.CreateNode("Map")->AddComponent<game::PointNavigation>();
    nav->state = &state;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
        game::WayPoint p;
        p.index = static_cast<int>(i);
        nav->wayPoints.push_back(p);
    }
    for (const auto& r : c.roads) nav->roads.push_back(r.road);
    scene.Begin();
    // One mode holds for the whole double loop, so the lengths of the two modes are never mixed in
    // one list.
    nav->SetTaxi(taxi);
    std::vector<int> lengths;
    for (int from = 0; from < static_cast<int>(c.places.size()); ++from) {
        for (int to = 0; to < static_cast<int>(c.places.size()); ++to) {
            int minutes = 0;
            // Both directions of a pair are searched, so a route that works both ways appears
            // twice. That is harmless to callers that look for the smallest and largest length.
            // The lengths are plain road minutes, not yet divided by the taxi's speed.
            if (from != to && !nav->FindRoute(from, to, minutes).empty()) lengths.push_back(minutes);
        }
    }
    return lengths;
}

// The two numbers of the first match of `pattern` (two groups) in text.
std::pair<int, int> Quoted(const std::string& text, const std::string& pattern) {
    // A match with two groups has three entries, the whole match coming first, hence the test for
    // fewer than three. Text such as "10..25" with a group round each number gives {10, 25}. No
    // match, or a pattern with too few groups, gives {-1, -1}, and an empty second group gives -1
    // for the second number alone.
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern)) || m.size() < 3) return {-1, -1};
    return {std::stoi(m[1].str()), m[2].str().empty() ? -1 : std::stoi(m[2].str())};
}

bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const std::string& p : problems) {
        // Searching backwards from position 0 can match only at the very beginning, so this is a
        // prefix test. A problem line counts only if it names the file as well as containing the
        // expected piece.
        if (p.rfind("map.json: ", 0) == 0 && p.find(what) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(MapContent, ShippedCityLoadsCleanlyWithEveryKindOfPlace) {
    std::vector<std::string> problems;
    const MapContent c = MapContent::Load(engine::DataFiles::Folder("content"), problems);
    // Each reported problem becomes a failure of its own, so one run lists everything wrong with
    // the shipped map. Finding none is what passes.
    for (const std::string& p : problems) ADD_FAILURE() << p;

    const std::map<std::string, std::string> required{
        {"home", "出租屋"},   {"store", "便利店"},     {"fastfood", "快餐店"}, {"bath", "公共浴室"},
        {"library", "图书馆"}, {"mall", "购物中心"},   {"site", "工地"},       {"nightmarket", "夜市"},
        {"park", "公园"},      {"cafe", "咖啡馆"}};
    for (const auto& [id, name] : required) {
        const int i = c.IndexOf(id);
        // This stops the test before a negative index is turned into a huge unsigned one below.
        ASSERT_GE(i, 0) << id;
        EXPECT_EQ(c.places[static_cast<std::size_t>(i)].name, name);
    }
    EXPECT_EQ(c.places[static_cast<std::size_t>(c.startIndex)].id, "home");
    EXPECT_EQ(c.taxiSpeed, 3);

    // Returns a copy of the place. The index is not checked here, so it must be used only with ids
    // that the loop above has already found.
    const auto place = [&](const char* id) { return c.places[static_cast<std::size_t>(c.IndexOf(id))]; };
    EXPECT_FLOAT_EQ(place("home").PlusBasicHotness, 2.0f);
    EXPECT_FLOAT_EQ(place("home").PlusMaxHotness, 2.0f);
    // The cooled rooms shut the weather out; home, the streets and the site do not.
    std::set<std::string> cooled;
    for (const auto& p : c.places) {
        if (p.AirConditioned) cooled.insert(p.id);
    }
    // Comparing whole sets catches a room that lost its cooling as well as a place that gained it
    // by mistake.
    EXPECT_EQ(cooled, (std::set<std::string>{"store", "library", "mall", "cafe"}));
    EXPECT_FLOAT_EQ(place("site").PlusMaxHotness, 4.0f);
    EXPECT_LT(place("mall").PlusMaxHotness, 0.0f);
    EXPECT_LT(place("park").PlusMaxHotness, 0.0f);

    EXPECT_GE(c.roads.size(), 14u);
    std::set<RoadType> kinds;
    for (const auto& r : c.roads) {
        kinds.insert(r.road.type);
        EXPECT_GE(r.road.minutes, 10);
        EXPECT_LE(r.road.minutes, 45);
    }
    // With three kinds found, walk-only, car-only and shared roads each occur at least once in the
    // shipped city.
    EXPECT_EQ(kinds.size(), 3u);

    // Every place can be reached somehow, and the no-route refusal shows up in real play:
    // some place only on foot, some only by taxi.
    const Reach reach = ReachFromStart(c);
    // The start counts as reached in both modes, so it can set neither flag. They turn true only
    // through a place that one mode reaches and the other does not.
    bool onlyOnFoot = false, onlyByTaxi = false;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
        EXPECT_TRUE(reach.walk[i] || reach.taxi[i]) << c.places[i].id;
        onlyOnFoot = onlyOnFoot || (reach.walk[i] && !reach.taxi[i]);
        onlyByTaxi = onlyByTaxi || (!reach.walk[i] && reach.taxi[i]);
    }
    EXPECT_TRUE(onlyOnFoot);
    EXPECT_TRUE(onlyByTaxi);
}

// Two good places for the bad entries to refer to.
const char* const kTwoPlaces = R"(
    {"id": "a", "name": "甲", "position": [100, 100]},
    {"id": "b", "name": "乙", "position": [200, 100]})";

// One faulty map text with what should be left of it. The last two fields count the places and
// roads in the result, which tells an entry that was dropped from one that was kept with a
// repaired value.
struct BadCase {
    const char* what;
    std::string json;
    std::string problem;  // a piece of the expected line
    std::size_t places;
    std::size_t roads;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failure
// shows the short description instead of raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class MapContentProblems : public ::testing::TestWithParam<BadCase> {};

TEST_P(MapContentProblems, AreNamedAndTheEntryIsLeftOutOrRepaired) {
    const BadCase& c = GetParam();
    std::vector<std::string> problems;
    // The name given here becomes the start of each problem line, and Mentions looks for exactly
    // that prefix.
    const MapContent m = MapContent::Parse(c.json, "map.json", problems);
    // All collected problems are printed on failure, since the usual cause is a differently worded
    // line and not a missing one.
    EXPECT_TRUE(Mentions(problems, c.problem)) << c.what << "; got " << ::testing::PrintToString(problems);
    EXPECT_EQ(m.places.size(), c.places);
    EXPECT_EQ(m.roads.size(), c.roads);
    // Whatever was dropped, the roads that remain must point below the final place count, because
    // their ends are used as indexes into that list. A road to an unknown place would break this
    // if it were kept.
    for (const auto& r : m.roads) {
        EXPECT_LT(r.road.startIndex, static_cast<int>(m.places.size()));
        EXPECT_LT(r.road.endIndex, static_cast<int>(m.places.size()));
        EXPECT_GE(r.road.minutes, 0);
    }
}

// Duplicate ids and places without an id are dropped: three entries go in and two come out. A
// place with a bad position or offset stays, so its count remains 1. Roads with a bad end, type or
// length are dropped one by one, as the first case shows with two in and one out. When no place is
// usable, or the text is not JSON, the count is still 1 because a one-room city takes over. Tests
// are named by number because the descriptions contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapContentProblems,
    ::testing::Values(
        BadCase{"unknown place in a road",
                std::string(R"({"places": [)") + kTwoPlaces + R"(], "roads": [
                    {"from": "a", "to": "zoo", "type": "both", "minutes": 10},
                    {"from": "a", "to": "b", "type": "both", "minutes": 10}]})",
                "roads[0] (\"a–zoo\"): no place \"zoo\"", 2, 1},
        BadCase{"negative minutes",
                std::string(R"({"places": [)") + kTwoPlaces + R"(], "roads": [
                    {"from": "a", "to": "b", "type": "walk", "minutes": -5}]})",
                "roads[0] (\"a–b\"): minutes -5", 2, 0},
        BadCase{"minutes that are not a whole number",
                std::string(R"({"places": [)") + kTwoPlaces + R"(], "roads": [
                    {"from": "a", "to": "b", "type": "walk", "minutes": 12.5}]})",
                "roads[0] (\"a–b\"): minutes must be a whole number", 2, 0},
        BadCase{"unknown road type",
                std::string(R"({"places": [)") + kTwoPlaces + R"(], "roads": [
                    {"from": "a", "to": "b", "type": "boat", "minutes": 10}]})",
                "type \"boat\"", 2, 0},
        BadCase{"road back to its own start",
                std::string(R"({"places": [)") + kTwoPlaces + R"(], "roads": [
                    {"from": "a", "to": "a", "type": "both", "minutes": 10}]})",
                "same place", 2, 0},
        BadCase{"duplicate place id",
                std::string(R"({"places": [)") + kTwoPlaces + R"(,
                    {"id": "a", "name": "丙", "position": [300, 100]}]})",
                "places[2] (\"a\"): the id is already used", 2, 0},
        BadCase{"place without an id", std::string(R"({"places": [)") + kTwoPlaces + R"(, {"name": "丙"}]})",
                "places[2]: has no id", 2, 0},
        BadCase{"place off the map", R"({"places": [{"id": "a", "name": "甲", "position": [5000, -3]}]})",
                "places[0] (\"a\"): position lies off the map", 1, 0},
        BadCase{"place without a position", R"({"places": [{"id": "a", "name": "甲"}]})", "has no position", 1, 0},
        BadCase{"offset out of range",
                R"({"places": [{"id": "a", "name": "甲", "position": [1, 1], "PlusBasicHotness": 300}]})",
                "places[0].PlusBasicHotness", 1, 0},
        BadCase{"taxi speed below one", std::string(R"({"taxiSpeed": 0, "places": [)") + kTwoPlaces + "]}",
                "taxiSpeed", 2, 0},
        BadCase{"unknown start", std::string(R"({"start": "moon", "places": [)") + kTwoPlaces + "]}",
                "start: no place \"moon\"", 2, 0},
        BadCase{"unknown area kind",
                std::string(R"({"places": [)") + kTwoPlaces + R"(], "areas": [
                    {"kind": "lava", "position": [0, 0], "size": [10, 10]}]})",
                "areas[0]: kind \"lava\"", 2, 0},
        BadCase{"unknown label placement",
                std::string(R"({"places": [)") + kTwoPlaces + R"(], "areas": [
                    {"kind": "water", "position": [0, 0], "size": [10, 10], "label": "湖", "labelAlign": "middle"}]})",
                "areas[0] (\"湖\"): labelAlign \"middle\"", 2, 0},
        BadCase{"no usable place", R"({"places": [{"name": "无名"}]})", "no usable place", 1, 0},
        BadCase{"not JSON", "{\"places\": [", "the city is a single room", 1, 0}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return "Case" + std::to_string(info.index); });

TEST(MapContent, RepairedValuesAreSafe) {
    std::vector<std::string> problems;
    const MapContent m = MapContent::Parse(R"({"taxiSpeed": 0, "start": "moon",
        "places": [{"id": "a", "name": "甲", "position": [5000, -3]}, {"id": "b"}]})",
                                           "map.json", problems);
    EXPECT_EQ(m.taxiSpeed, 3);
    EXPECT_EQ(m.startIndex, 0);
    // Each axis is pulled to its nearest limit on its own: 5000 comes down to 1000 and -3 comes up
    // to 0.
    EXPECT_EQ(m.places[0].position, (engine::Vector2{1000.0f, 0.0f}));
    EXPECT_EQ(m.places[1].name, "b");  // shown by its id rather than blank
    EXPECT_TRUE(Mentions(problems, "places[1] (\"b\"): has no name"));
}

TEST(MapContent, AMissingFileGivesTheOneRoomCity) {
    std::vector<std::string> problems;
    const MapContent m = MapContent::Load("/nonexistent-folder", problems);
    // A missing file is one problem. The fallback city must not add further lines about its own
    // content.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("map.json: cannot be read"), std::string::npos);
    ASSERT_EQ(m.places.size(), 1u);
    EXPECT_EQ(m.places[0].id, "home");
    EXPECT_TRUE(m.roads.empty());
}

TEST(MapContent, TheNotesQuoteTheFaresAndWalksTheRouteSearchGives) {
    const std::string folder = engine::DataFiles::Folder("content");
    std::vector<std::string> problems;
    const MapContent c = MapContent::Load(folder, problems);
    // The file is read a second time as raw JSON to get at the note, which is text for people and
    // is compared here with the numbers the loaded content really gives.
    std::ifstream file(folder + "/map.json");
    std::stringstream text;
    text << file.rdbuf();
    // A missing key makes at() throw, which fails the test instead of comparing against an empty
    // note.
    const std::string note = nlohmann::json::parse(text.str()).at("_why").get<std::string>();

    // The fare the taxi charges for every ride that exists, cheapest and dearest.
    const std::vector<int> rides = RouteLengths(c, true);
    // The iterators from minmax_element are dereferenced below, which is not allowed for an empty
    // list.
    ASSERT_FALSE(rides.empty());
    const auto [shortRide, longRide] = std::minmax_element(rides.begin(), rides.end());
    const auto [cheapest, dearest] = Quoted(note, "¥(\\d+)\\.\\.¥(\\d+)");
    // The fare is worked out from the undivided road minutes, not from the shorter time the taxi
    // takes. A change to a road, to the fare formula or to the note alone therefore fails here.
    EXPECT_EQ(cheapest, game::PointNavigation::TaxiFare(*shortRide)) << note;
    EXPECT_EQ(dearest, game::PointNavigation::TaxiFare(*longRide)) << note;

    // The range of a single road on foot, and the longest walk between two places.
    int shortestRoad = 99999, longestRoad = 0;
    // Roads of all types count towards this range, car-only ones included. The starting values lie
    // outside any length the shipped city uses, so the first road replaces both.
    for (const auto& r : c.roads) {
        shortestRoad = std::min(shortestRoad, r.road.minutes);
        longestRoad = std::max(longestRoad, r.road.minutes);
    }
    EXPECT_EQ(Quoted(note, "Roads take (\\d+)\\.\\.(\\d+) minutes on foot"),
              std::make_pair(shortestRoad, longestRoad)) << note;
    const std::vector<int> walks = RouteLengths(c, false);
    ASSERT_FALSE(walks.empty());
    // The empty group is there because Quoted insists on two groups; only the first number is
    // used. The loose spacing lets the note break its line before "minutes".
    EXPECT_EQ(Quoted(note, "takes (\\d+)()\\s*minutes").first, *std::max_element(walks.begin(), walks.end()))
        << note;

    // The taxi's hint quotes the speed the content gives.
    EXPECT_EQ(MapContent::TaxiHint(c.taxiSpeed), "点地点出发 · 打车快三倍，要付车费");
    // Chinese counts "two times" with a different word from the digit two, twelve needs two
    // characters, and a speed of one is no gain at all, so it gets a sentence of its own.
    EXPECT_EQ(MapContent::TaxiHint(2), "点地点出发 · 打车快两倍，要付车费");
    EXPECT_EQ(MapContent::TaxiHint(12), "点地点出发 · 打车快十二倍，要付车费");
    EXPECT_EQ(MapContent::TaxiHint(1), "点地点出发 · 打车不比走路快，还要付车费");
}

// The line beside the travel modes is built from the content's taxi speed: a city with a
// faster taxi says so on its panel.
TEST(MapContent, TheTravelPanelsHintQuotesTheContentsTaxiSpeed) {
    // The second speed is what proves the point: with 3 alone, a fixed sentence on the panel would
    // pass as well.
    for (const int speed : {3, 4}) {
        engine::Scene scene{"Test", nullptr, 1};
        std::vector<std::string> problems;
        MapContent city = MapContent::Load(engine::DataFiles::Folder("content"), problems);
        // The speed is replaced after loading and before the panel is built, since Build takes its
        // text from the content it is handed.
        city.taxiSpeed = speed;
        engine::Canvas* canvas = engine::Canvas::Create(scene, "World", engine::RenderMode::WorldSpace);
        canvas->node->rect.sizeDelta = {1180, 1000};
        game::TravelPanel::Build(canvas->node, city, false);
        const engine::Node* hint = scene.Find("World/TravelPanel/Map/Hint");
        ASSERT_NE(hint, nullptr);
        const auto* label = hint->GetComponent<engine::Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, MapContent::TaxiHint(speed));
        // The line above would also hold if TaxiHint ignored its argument, so the expected words
        // are checked literally too.
        EXPECT_NE(label->text.find(speed == 3 ? "快三倍" : "快四倍"), std::string::npos) << label->text;
    }
}
