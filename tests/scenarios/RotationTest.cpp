// A phone turned (or a window resized across the square) in the middle of a game: the
// live scene takes the other layout at once and play goes on exactly where it was — the
// clock, the statuses, a card running and what it has left, a trip under way, the open
// page, the feed's rows, the view between the map and the cards. The layout it takes is
// the one a scene built for that shape has, and the turn writes nothing to the store.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/store/DefaultStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/persistence/GameLoader.h"
#include "game/views/IntroContent.h"
#include "game/feedback/MessageManager.h"
#include "game/scene/Scenes.h"
#include "tests/scenarios/WorldScenario.h"

namespace {

using engine::Node;
using nlohmann::json;

// A store in memory that counts what is written into it.
class CountingStore final : public engine::Store {
public:
    explicit CountingStore(std::shared_ptr<int> writes) : writes_(std::move(writes)) {}
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return values_.GetString(key, fallback);
    }
    bool SetString(std::string_view key, std::string_view value) override {
        ++*writes_;
        return values_.SetString(key, value);
    }

private:
    engine::MemoryStore values_;
    std::shared_ptr<int> writes_;
};

// A new game on a device profile, its introduction skipped, played through the driver.
class Game {
public:
    explicit Game(const char* device) : director_(1) {
        engine::Device::UseProfile(device);
        game::GameLoader::openStore = [w = writes] {
            return engine::OpenedStore{std::make_unique<CountingStore>(w), {}, {}};
        };
        game::RegisterScenes(director_);
        director_.Load(game::kFirstScene);
        game::ConnectDriver(driver_);
        Run("frames 1");
        game::IntroContent::SkipIn(scene());
    }
    ~Game() {
        game::GameLoader::openStore = nullptr;
        engine::Device::UseProfile("desktop");
    }

    json Run(const std::string& command) { return json::parse(driver_.Execute(command)); }
    std::string Tap(const std::string& path) {
        const json r = Run("tap " + path);
        return r["ok"].get<bool>() ? std::string() : r["error"].get<std::string>();
    }
    engine::Scene& scene() { return *director_.current(); }
    Node* Find(const std::string& path) { return scene().Find(path); }
    bool Portrait() { return Run("state")["layout"]["portrait"].get<bool>(); }
    std::string Panel() { return Portrait() ? "Phone/Screen/Travel/TravelPanel/" : "Play/TravelPanel/"; }
    std::string Card(const std::string& id) { return Panel() + "Scroll/Content/Cards/ActionList/Card_" + id; }
    // The phone turned a quarter: the screen's sides swap.
    void Turn() {
        const json l = Run("state")["layout"];
        const json r = Run("resize " + std::to_string(l["height"].get<int>()) + " " + std::to_string(l["width"].get<int>()));
        ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
    }

    std::shared_ptr<int> writes = std::make_shared<int>(0);

private:
    engine::SceneDirector director_;
    engine::HeadlessDriver driver_{director_};
};

// Everything of the game the player could tell apart: the driver's state (less the
// cards' node paths, which name the panel's home, and the layout itself) and what the
// state does not say — the feed's rows and where it is scrolled, the panel's view
// between the map and the cards and its arrow, the marker's size in a trip, each card's
// drained background and whether it is expanded.
json Moment(Game& g) {
    json s = g.Run("state");
    json m;
    for (const char* key : {"time", "statues", "busy", "passingMinutes", "alarms", "faintNumber", "ending", "point",
                            "moving", "taxi", "page", "weatherToday", "nextForceSleepTime", "naturalPass", "settings",
                            "intro", "saves", "notice"}) {
        m[key] = s[key];
    }
    for (json card : s["cards"]) {
        card.erase("path");
        m["cards"].push_back(card);
    }
    json rows = json::array();
    std::function<void(const Node*)> texts = [&](const Node* n) {
        if (!n->activeSelf()) return;
        if (const auto* label = n->GetComponent<engine::Label>()) rows.push_back(label->text);
        for (const auto& c : n->children()) texts(c.get());
    };
    texts(g.Find("Phone/Screen/Feed/Content"));
    m["feed"] = rows;
    // The rows stand where they stood in the list (the feed then glides its window to them).
    m["feedTop"] = g.Find("Phone/Screen/Feed/Content")->rect.anchoredPosition.y;
    const std::string panel = g.Panel();
    const auto* scroll = g.Find(panel + "Scroll")->GetComponent<engine::ScrollRect>();
    m["panelScroll"] = std::round(scroll->verticalNormalizedPosition() * 1000.0f) / 1000.0f;
    m["arrow"] = g.Find(panel + "Map/ScrollButton/Arrow")->GetComponent<engine::Image>()->sprite;
    m["marker"] = g.Find(panel + "Scroll/Content/Map/PlayerMarker")->rect.localScale.x;
    for (const auto& card : g.Find(panel + "Scroll/Content/Cards/ActionList")->children()) {
        m["drained"][card->name] = card->FindChild("Back")->GetComponent<engine::Image>()->fillAmount();
        m["expanded"][card->name] = card->FindChild("ConfirmButton")->activeSelf();
    }
    return m;
}

// Every placed rectangle below the given roots, by path: anchors, pivot, position, size
// and scale. What moves on its own is left out: the feed's rows, the pages (one is
// open), and where a scroll view's content stands (Moment keeps that).
std::map<std::string, std::string> Placed(Game& g, const std::vector<std::string>& roots) {
    std::map<std::string, std::string> out;
    std::function<void(const Node*)> walk = [&](const Node* n) {
        if (n->pendingDestroy()) return;
        const std::string path = n->Path();
        if (path.find("/Feed/Content") != std::string::npos || path.find("/Pages/") != std::string::npos) return;
        const engine::RectTransform& r = n->rect;
        const auto* parentScroll = n->parent() ? n->parent()->GetComponent<engine::ScrollRect>() : nullptr;
        const bool scrolled = parentScroll && parentScroll->content == n;
        // What is hidden is placed when it shows (an app icon of the other layout, the
        // cards of other places).
        if (!n->activeSelf()) {
            out[path] = "off";
            return;
        }
        std::ostringstream os;
        os.setf(std::ios::fixed);
        os.precision(2);
        os << r.anchorMin.x << "," << r.anchorMin.y << " " << r.anchorMax.x << "," << r.anchorMax.y << " p" << r.pivot.x
           << "," << r.pivot.y << " s" << r.sizeDelta.x << "," << r.sizeDelta.y << " k" << r.localScale.x;
        if (!scrolled) os << " @" << r.anchoredPosition.x << "," << r.anchoredPosition.y;
        out[path] = os.str();
        for (const auto& c : n->children()) walk(c.get());
    };
    for (const std::string& root : roots) {
        if (Node* n = g.Find(root)) walk(n);
    }
    return out;
}

std::string Camera(Game& g) {
    const engine::Camera* cam = engine::Camera::Main(g.scene());
    std::ostringstream os;
    os.precision(4);
    os << cam->position.x << "," << cam->position.y << " size " << cam->SafeOrthographicSize() << " width "
       << cam->minVisibleWidth << " screen " << cam->screenSize.x << "x" << cam->screenSize.y;
    return os.str();
}

// The layout of a game built on `device` once `play` has brought it to a moment: the
// camera and every placed rectangle. The game is gone again when this returns: the feed
// and the sound are single instances, so two games cannot run side by side.
struct Laid {
    std::string camera;
    std::map<std::string, std::string> rects;
};

const std::vector<std::string> kRoots{"Phone", "Play", "Beside"};

Laid LayoutOf(Game& g) { return {Camera(g), Placed(g, kRoots)}; }

Laid FreshLayout(const char* device, const std::function<void(Game&)>& play) {
    Game fresh(device);
    fresh.Run("frames 2");
    play(fresh);
    return LayoutOf(fresh);
}

void ExpectLaidOutAs(Game& turned, const Laid& want) {
    const Laid got = LayoutOf(turned);
    EXPECT_EQ(got.camera, want.camera);
    int differing = 0;
    for (const auto& [path, rect] : want.rects) {
        const auto it = got.rects.find(path);
        if (it == got.rects.end()) {
            ADD_FAILURE() << path << " is missing after the turn";
        } else if (it->second != rect && ++differing <= 12) {
            ADD_FAILURE() << path << ": " << it->second << " after the turn, " << rect << " when built so";
        }
    }
    for (const auto& [path, rect] : got.rects) {
        if (!want.rects.count(path)) ADD_FAILURE() << path << " is there only after the turn: " << rect;
    }
    EXPECT_EQ(differing, 0);
}

// The feed's rows, seen through its window once it is at rest, are whole: each is in it
// or out of it.
void ExpectFeedRowsWhole(Game& g) {
    Node* feed = g.Find("Phone/Screen/Feed");
    const auto* messages = feed->GetComponent<game::MessageManager>();
    for (int i = 0; i < 120 && (messages->IsShowingMessage() || messages->IsFollowing()); ++i) g.Run("frames 1");
    Node* content = feed->FindChild("Content");
    const float offset = content->rect.anchoredPosition.y;
    const float window = feed->rect.Size().y;
    for (const auto& row : content->children()) {
        if (!row->activeSelf()) continue;
        const float top = -row->rect.anchoredPosition.y - offset;  // below the window's top edge
        const float bottom = top + row->rect.Size().y;
        const bool inside = top >= -0.5f && bottom <= window + 0.5f;
        const bool outside = bottom <= 0.5f || top >= window - 0.5f;
        EXPECT_TRUE(inside || outside) << row->name << " is cut: " << top << ".." << bottom << " in 0.." << window;
    }
}

// The same moment: equal, or the keys that differ.
void ExpectSame(const json& got, const json& want) {
    EXPECT_EQ(got, want) << json::diff(want, got).dump();
}

// Walks from home to the fast-food place (30 minutes on foot) and waits to arrive.
void WalkToTheKitchen(Game& g) {
    ASSERT_EQ(g.Tap(g.Panel() + "Map/ScrollButton"), "");
    g.Run("frames 60");
    ASSERT_EQ(g.Tap(g.Panel() + "Scroll/Content/Map/Point_fastfood"), "");
    for (int i = 0; i < 2000 && g.Run("state")["moving"].get<bool>(); ++i) g.Run("frames 1");
    g.Run("frames 90");
    ASSERT_EQ(g.Run("state")["point"]["name"], "快餐店");
}

// Upright: refused cards at home post notices to the feed, the walk to the kitchen posts
// its arrival, a four-hour shift is expanded and confirmed, the weather page is opened;
// the phone is turned sideways mid-shift and back. Each turn keeps the moment whole,
// takes the layout of a game built sideways (and upright again), and writes nothing.
TEST(Rotation, MidActivityWithAPageOpenAndBack) {
    const Laid sidewaysBuilt = FreshLayout("phone-landscape", WalkToTheKitchen);
    const Laid uprightBuilt = FreshLayout("phone", WalkToTheKitchen);
    Game g("phone");
    g.Run("frames 30");
    // Too early for bed: each confirm is refused with a notice.
    ASSERT_EQ(g.Tap(g.Card("HomeSleep")), "");
    for (int i = 0; i < 3; ++i) ASSERT_EQ(g.Tap(g.Card("HomeSleep") + "/ConfirmButton"), "");
    ASSERT_EQ(g.Tap(g.Card("HomeSleep") + "/CancelButton"), "");
    WalkToTheKitchen(g);
    ASSERT_EQ(g.Tap(g.Card("KitchenShift")), "");
    const float moneyBeforeShift = world::Money(g.Run("state"));
    ASSERT_EQ(g.Tap(g.Card("KitchenShift") + "/ConfirmButton"), "");
    g.Run("frames 30");
    ASSERT_EQ(g.Tap("Phone/Screen/Apps/WeatherButton"), "");
    g.Run("frames 30");

    const json before = Moment(g);
    ASSERT_TRUE(before["busy"].get<bool>());
    ASSERT_GT(before["passingMinutes"].get<float>(), 60.0f);
    ASSERT_EQ(before["page"], "WeatherPage");
    ASSERT_GE(before["feed"].size(), 2u);
    ASSERT_LT(before["drained"]["Card_KitchenShift"].get<float>(), 1.0f);
    const int writes = *g.writes;

    g.Turn();
    EXPECT_FALSE(g.Portrait());
    ExpectSame(Moment(g), before);
    EXPECT_NE(g.Find("Play/TravelPanel"), nullptr);
    EXPECT_EQ(g.Find("Phone/Screen/Travel/TravelPanel"), nullptr);
    g.Run("frames 1");
    {
        SCOPED_TRACE("turned sideways");
        ExpectLaidOutAs(g, sidewaysBuilt);
    }
    ExpectFeedRowsWhole(g);

    const json sideways = Moment(g);
    g.Turn();
    EXPECT_TRUE(g.Portrait());
    ExpectSame(Moment(g), sideways);
    // A few frames on from `before`: the shift has gone on by those frames' pass.
    json back = Moment(g);
    EXPECT_EQ(back["feed"], before["feed"]);
    EXPECT_EQ(back["page"], before["page"]);
    EXPECT_LT(back["passingMinutes"].get<float>(), before["passingMinutes"].get<float>());
    EXPECT_GT(back["passingMinutes"].get<float>(), before["passingMinutes"].get<float>() - 60.0f);
    g.Run("frames 1");
    {
        SCOPED_TRACE("turned upright again");
        ExpectLaidOutAs(g, uprightBuilt);
    }
    ExpectFeedRowsWhole(g);
    EXPECT_EQ(*g.writes, writes) << "a turn wrote to the store";

    // The shift runs on to its end and pays its wage whole, as in a game never turned.
    for (int i = 0; i < 2000 && g.Run("state")["busy"].get<bool>(); ++i) g.Run("frames 5");
    const json done = g.Run("state");
    EXPECT_FALSE(done["busy"].get<bool>());
    EXPECT_NEAR(world::Money(done), moneyBeforeShift + 80.0f, 0.01f);
    EXPECT_EQ(done["page"], "WeatherPage");
}

// A trip under way, turned twice on the way (once before the marker jumps, once after):
// the player arrives where the trip went, in the game's own time, the marker on the
// destination's chip in the layout of the moment.
TEST(Rotation, ATripUnderWay) {
    Game g("phone-landscape");
    g.Run("frames 30");
    ASSERT_EQ(g.Tap(g.Panel() + "Map/ScrollButton"), "");
    g.Run("frames 60");
    const int leftAt = world::Now(g.Run("state"));
    ASSERT_EQ(g.Tap(g.Panel() + "Scroll/Content/Map/Point_fastfood"), "");
    g.Run("frames 2");
    json before = Moment(g);
    ASSERT_TRUE(before["moving"].get<bool>());
    ASSERT_LT(before["marker"].get<float>(), 1.0f);
    const int writes = *g.writes;
    const auto markerOn = [&g](const char* place) {
        const std::string map = g.Panel() + "Scroll/Content/Map/";
        EXPECT_EQ(g.Find(map + "PlayerMarker")->rect.anchoredPosition, g.Find(map + place)->rect.anchoredPosition)
            << "the marker is not on " << place;
    };

    g.Turn();
    EXPECT_TRUE(g.Portrait());
    ExpectSame(Moment(g), before);
    // Until the middle of the trip the marker stands on the chip it left.
    markerOn("Point_home");

    json s = g.Run("state");
    for (int i = 0; i < 2000 && s["point"]["name"] == before["point"]["name"]; ++i) {
        g.Run("frames 1");
        s = g.Run("state");
    }
    ASSERT_TRUE(s["moving"].get<bool>()) << "arrived before the second turn";
    before = Moment(g);
    g.Turn();
    EXPECT_FALSE(g.Portrait());
    ExpectSame(Moment(g), before);
    markerOn("Point_fastfood");

    for (int i = 0; i < 2000 && g.Run("state")["moving"].get<bool>(); ++i) g.Run("frames 1");
    s = g.Run("state");
    EXPECT_FALSE(s["moving"].get<bool>());
    EXPECT_EQ(s["point"]["name"], "快餐店");
    EXPECT_NEAR(world::Now(s) - leftAt, 30, 1);
    EXPECT_EQ(g.Find(g.Panel() + "Scroll/Content/Map/PlayerMarker")->rect.localScale.x, 1.0f);
    markerOn("Point_fastfood");
    EXPECT_EQ(*g.writes, writes) << "a turn wrote to the store";
}

// The health page is an app page upright and stands beside the phone sideways: open when
// the phone turns, it gives the phone back (no page open, the quit button gone, the other
// apps free) and shows beside it; turned upright again, it is open as it was.
TEST(Rotation, TheHealthPageOpenWhenTurned) {
    Game g("phone");
    g.Run("frames 30");
    ASSERT_EQ(g.Tap("Phone/Screen/Apps/HealthButton"), "");
    g.Run("frames 10");  // half way through its zoom
    ASSERT_EQ(g.Run("state")["page"], "HealthPage");

    g.Turn();
    g.Run("frames 30");
    EXPECT_TRUE(g.Run("state")["page"].is_null());
    EXPECT_NE(g.Tap("Phone/Screen/QuitButton"), "");
    EXPECT_EQ(g.Find("Beside/HealthPage")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(g.Run("tree Beside/HealthPage/Card")["tree"]["visible"].get<bool>());
    ASSERT_EQ(g.Tap("Phone/Screen/Apps/WeatherButton"), "");
    g.Run("frames 30");
    EXPECT_EQ(g.Run("state")["page"], "WeatherPage");
    ASSERT_EQ(g.Tap("Phone/Screen/QuitButton"), "");
    g.Run("frames 30");
    EXPECT_EQ(g.Find("Beside/HealthPage")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

    // Opened again upright after a turn with it open: it is open, and closes as a page.
    g.Turn();
    g.Run("frames 30");
    EXPECT_TRUE(g.Run("state")["page"].is_null()) << "closed sideways by the other page";
    ASSERT_EQ(g.Tap("Phone/Screen/Apps/HealthButton"), "");
    g.Run("frames 30");
    g.Turn();
    g.Turn();
    g.Run("frames 30");
    EXPECT_EQ(g.Run("state")["page"], "HealthPage");
    EXPECT_EQ(g.Find("Phone/Screen/Pages/HealthPage")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    ASSERT_EQ(g.Tap("Phone/Screen/QuitButton"), "");
    g.Run("frames 30");
    EXPECT_TRUE(g.Run("state")["page"].is_null());
}

// Resizes that stay in one shape only re-fit the camera; crossing the square turns the
// layout, on a computer's window as on a phone. The desktop's usual sizes stay sideways.
TEST(Rotation, TheShapeDecidesOnEveryDevice) {
    struct Case {
        const char* device;
        int width, height;
        bool portrait;
    };
    const Case cases[] = {
        {"desktop", 1920, 1080, false}, {"desktop", 1024, 768, false}, {"desktop", 1000, 1000, false},
        {"desktop", 800, 1280, true},   {"desktop", 1001, 1000, false}, {"desktop", 1000, 1001, true},
        {"phone", 2340, 1080, false},   {"phone", 1080, 2340, true},    {"web-phone", 1170, 2532, true},
    };
    for (const Case& c : cases) {
        Game g(c.device);
        ASSERT_TRUE(g.Run("resize " + std::to_string(c.width) + " " + std::to_string(c.height))["ok"].get<bool>());
        const json l = g.Run("state")["layout"];
        EXPECT_EQ(l["portrait"].get<bool>(), c.portrait) << c.device << " " << c.width << "x" << c.height;
        EXPECT_EQ(l["width"].get<int>(), c.width);
        EXPECT_EQ(g.Find("Phone/Screen/Travel/TravelPanel") != nullptr, c.portrait) << c.width << "x" << c.height;
    }
}

TEST(Rotation, TheDriversResizeRefusesNonsense) {
    Game g("phone");
    for (const char* bad : {"resize", "resize 100", "resize 0 100", "resize 100 -1", "resize 20000 100",
                            "resize 100 100 1,2,3", "resize 100 100 60,0,60,0", "resize 100 100 0,0,0,0 x"}) {
        EXPECT_FALSE(g.Run(bad)["ok"].get<bool>()) << bad;
    }
    EXPECT_TRUE(g.Portrait());
    const json r = g.Run("resize 2340 1080 0,132,63,132");
    ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
    EXPECT_FALSE(g.Portrait());
    EXPECT_EQ(engine::Device::Current().safeArea.right, 132);
    // Turned over onto its other side: the same screen, the notch on the left now. The
    // design moves out of its way.
    const auto cameraX = [&g](const char* insets) {
        EXPECT_TRUE(g.Run(std::string("resize 2340 1080 ") + insets)["ok"].get<bool>()) << insets;
        return engine::Camera::Main(g.scene())->position.x;
    };
    const float bothSides = cameraX("0,132,63,132");
    const float notchRight = cameraX("0,132,63,0");
    const float notchLeft = cameraX("0,0,63,132");
    EXPECT_GT(notchRight, bothSides);
    EXPECT_LT(notchLeft, bothSides);
    EXPECT_NEAR(notchRight - bothSides, bothSides - notchLeft, 1e-3f);
}

}  // namespace
