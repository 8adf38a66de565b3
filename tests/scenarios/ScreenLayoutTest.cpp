// The real game scene laid out on every screen shape the game meets, in every state a
// player sees: the main screen, the map, an expanded card, the feed after a burst, every
// phone page, the faint, an ending and the forced sleep. In each, every visible text and
// every visible control must lie wholly inside the view, must not be cut by the window it
// sits in (a feed row sliced at the strip's edge), and must not be under another control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameEnd.h"
#include "game/core/StatusManager.h"
#include "game/persistence/GameLoader.h"
#include "game/views/IntroContent.h"
#include "game/feedback/MessageManager.h"
#include "game/scene/PhoneApp.h"
#include "game/ui/ScreenMessageLayout.h"
#include "tests/scenarios/ScenarioDriver.h"

namespace {

using engine::Node;
using engine::Vector2;

struct ScreenShape {
    const char* name;
    const char* device;
    int width;
    int height;
    engine::SafeAreaInsets safeArea{};  // screen pixels the device covers
};

void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

// 16:10, 4:3 and 16:9 computers; an upright phone, a tablet and a small phone at 3x.
const ScreenShape kShapes[] = {
    {"1280x800", "desktop", 1280, 800},     {"1440x900", "desktop", 1440, 900},
    {"1920x1200", "desktop", 1920, 1200},   {"1024x768", "desktop", 1024, 768},
    {"2048x1536", "desktop", 2048, 1536},   {"1920x1080", "desktop", 1920, 1080},
    {"1080x2340", "phone", 1080, 2340},     {"1536x2048", "phone", 1536, 2048},
    {"390x844at3", "phone", 390 * 3, 844 * 3},
};

struct Box {
    Vector2 min, max;
    bool Empty() const { return !(min.x < max.x && min.y < max.y); }
    Box Intersect(const Box& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    bool Inside(const Box& o, float slack) const {
        return min.x >= o.min.x - slack && min.y >= o.min.y - slack && max.x <= o.max.x + slack &&
               max.y <= o.max.y + slack;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.min.x << "," << b.min.y << ")-(" << b.max.x << "," << b.max.y << ")";
}

// A local rectangle of a node in screen pixels.
bool ScreenBox(const Node* n, Vector2 lo, Vector2 hi, const engine::Camera* camera, Box& out) {
    const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        Vector2 p;
        if (!engine::Canvas::LocalToScreen(n, corners[i], camera, p)) return false;
        if (i == 0) out = {p, p};
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return true;
}

bool RectBox(const Node* n, const engine::Camera* camera, Box& out) {
    const Vector2 lo = n->rect.LocalMin();
    return ScreenBox(n, lo, lo + n->rect.Size(), camera, out);
}

// The ink of a label's drawn lines (what the typewriter has revealed of it).
bool TextBox(const engine::Label* label, const engine::Camera* camera, Box& out) {
    const auto glyphs = label->VisibleGlyphs();
    if (glyphs.empty()) return false;
    const engine::TextLayout& layout = label->Layout();
    const int lastLine = glyphs.back().line;
    bool any = false;
    Vector2 lo, hi;
    for (int i = 0; i <= lastLine && i < layout.LineCount(); ++i) {
        const engine::LaidOutLine& line = layout.Lines()[static_cast<std::size_t>(i)];
        if (line.glyphCount == 0) continue;
        const Vector2 a{line.left, line.baseline - 0.2f * label->fontSize};
        const Vector2 b{line.left + line.width, line.baseline + 0.8f * label->fontSize};
        lo = any ? Vector2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = any ? Vector2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
        any = true;
    }
    return any && ScreenBox(label->node, lo, hi, camera, out);
}

const engine::Selectable* ControlOn(const Node* n) {
    for (const auto& c : n->components()) {
        if (auto* s = dynamic_cast<const engine::Selectable*>(c.get()); s && s->enabled) return s;
    }
    return nullptr;
}

class Screen {
public:
    // A new game in a store of its own, its introduction skipped as a returning player's.
    explicit Screen(const ScreenShape& shape, bool keepIntro = false) : director_(1) {
        engine::DeviceFacts facts;
        engine::Device::Profile(shape.device, facts);
        facts.screenWidth = shape.width;
        facts.screenHeight = shape.height;
        facts.safeArea = shape.safeArea;
        safeArea_ = shape.safeArea;
        engine::Device::Set(facts);
        game::GameLoader::openStore = [] {
            return engine::OpenedStore{std::make_unique<engine::MemoryStore>(), {}, {}};
        };
        game::RegisterScenes(director_);
        director_.Load(game::kFirstScene);
        game::ConnectDriver(driver_);
        Run("frames 1");
        if (!keepIntro) game::IntroContent::SkipIn(scene());
    }
    ~Screen() { game::GameLoader::openStore = nullptr; }

    nlohmann::json Run(const std::string& command) { return nlohmann::json::parse(driver_.Execute(command)); }
    bool Tap(const std::string& path) { return Run("tap " + path)["ok"].get<bool>(); }
    engine::Scene& scene() { return *director_.current(); }
    Node* Find(const std::string& path) { return scene().Find(path); }

    // Every fault of the layout as it stands, one line each.
    std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        engine::Scene& s = scene();
        const engine::Camera* camera = engine::Camera::Main(s);
        const Box view = View();
        auto* events = engine::EventSystem::Of(s);
        // A full-screen message that is up hides the game under it: only it is looked at.
        Node* top = &s.root();
        int topOrder = -1000000;
        for (engine::Canvas* c : engine::Canvas::RootCanvasesInDrawOrder(s)) {
            if (c->renderMode != engine::RenderMode::ScreenSpace || c->sortOrder < topOrder) continue;
            if (engine::CanvasGroup::EffectiveAlpha(c->node) < 0.99f) continue;
            top = c->node;
            topOrder = c->sortOrder;
        }
        // Drawing order: canvases bottom first, each drawn parent before children.
        std::unordered_map<const Node*, int> drawn;
        std::function<void(const Node*)> number = [&](const Node* n) {
            drawn[n] = static_cast<int>(drawn.size());
            for (const auto& child : n->children()) number(child.get());
        };
        for (engine::Canvas* c : engine::Canvas::RootCanvasesInDrawOrder(s)) number(c->node);
        const auto isBelow = [&](const Node* n, const Node* other) {
            for (const Node* up = other; up; up = up->parent()) {
                if (up == n) return false;  // its own part
            }
            const auto a = drawn.find(n);
            const auto b = drawn.find(other);
            return a != drawn.end() && b != drawn.end() && a->second < b->second;
        };
        // Opaque panels (a page's backdrop, a notice's card, a place's chip): what lies
        // wholly under one that is drawn after it is out of sight.
        struct Cover {
            const Node* node;
            Box box;
        };
        std::vector<Cover> covers;
        std::function<void(const Node*)> findCovers = [&](const Node* n) {
            if (!n->activeSelf()) return;
            for (const auto& child : n->children()) findCovers(child.get());
            const auto* image = n->GetComponent<engine::Image>();
            if (!image || !image->enabled || !image->sprite.empty() || !engine::EventSystem::CheckVisible(n).ok()) return;
            if (image->color.a * engine::CanvasGroup::EffectiveAlpha(n) < 0.9f) return;
            Box b;
            if (RectBox(n, camera, b) && b.max.x - b.min.x >= 40.0f && b.max.y - b.min.y >= 40.0f) covers.push_back({n, b});
        };
        findCovers(top);
        const auto underCover = [&](const Node* n, const Box& box) {
            for (const Cover& c : covers) {
                if (isBelow(n, c.node) && box.Inside(c.box, 1.0f)) return true;
            }
            return false;
        };
        // A control that takes the whole view is a backdrop to tap, not one over the words.
        const auto wholeView = [&](const Box& b) { return view.Inside(b, 2.0f); };
        struct Seen {
            const Node* node;
            Box box;
            bool control;
            std::string what;
        };
        std::vector<Seen> seenItems;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (!n->activeSelf()) return;
            for (const auto& child : n->children()) walk(child.get());
            if (!engine::EventSystem::CheckVisible(n).ok()) return;
            const auto* label = n->GetComponent<engine::Label>();
            const engine::Selectable* control = ControlOn(n);
            const bool text = label && label->enabled && label->color.a > 0.0f && !label->PlainText().empty();
            const bool usable = control && control->IsInteractable();
            if (!text && !usable) return;
            Box box;
            if (!(text ? TextBox(label, camera, box) : RectBox(n, camera, box))) return;
            const std::string what = (text ? "text \"" + label->PlainText().substr(0, 24) + "\" " : "control ") + n->Path();
            if (underCover(n, box)) return;
            // What the player would touch at its centre: its own control, another control
            // over it (a fault), or something that covers it, such as an open page.
            if (events) {
                const Vector2 centre = (box.min + box.max) * 0.5f;
                const engine::Graphic* hit = events->Raycast(s, centre);
                const engine::Selectable* over = engine::EventSystem::ControlOf(hit ? hit->node : nullptr);
                const engine::Selectable* own = engine::EventSystem::ControlOf(n);
                Box overBox;
                const bool backdrop = over && RectBox(over->node, camera, overBox) && wholeView(overBox);
                if (over && over != own && over->IsInteractable() && !backdrop) {
                    faults.push_back(what + " is under " + over->node->Path());
                    return;
                }
                if (hit && isBelow(n, hit->node) && !(own && over == own)) return;
            }
            // The windows it is seen through: wholly out of one is out of sight, partly
            // out of one is cut.
            Box seen = box;
            for (const Node* up = n->parent(); up; up = up->parent()) {
                const auto* mask = up->GetComponent<engine::RectMask>();
                Box window;
                if (!mask || !mask->enabled || !RectBox(up, camera, window)) continue;
                seen = seen.Intersect(window);
                if (seen.Empty()) return;
                // A list the player scrolls (the shop, the market, the cards) shows its
                // next entry cut at its edge, as every scrolling list does; the feed's rows
                // must be whole (FeedTest), so it is not such a list.
                const bool scrollList = up->GetComponent<engine::ScrollRect>() && up->name != "Feed";
                if (!box.Inside(window, 1.0f) && !scrollList) {
                    std::ostringstream os;
                    os << what << " is cut by " << up->Path() << ": " << box << " in " << window;
                    faults.push_back(os.str());
                    return;
                }
            }
            // What shows of it (all of it, but for a scrolling list's cut entry) must be
            // inside the view.
            if (!seen.Inside(view, 1.0f)) {
                std::ostringstream os;
                os << what << " leaves the view: " << seen << " in " << view;
                faults.push_back(os.str());
                return;
            }
            seenItems.push_back({n, seen, usable, what});
        };
        walk(top);
        // Anything seen that a control drawn over it overlaps, other than its own, and
        // texts run into each other.
        for (const Seen& a : seenItems) {
            const engine::Selectable* own = engine::EventSystem::ControlOf(a.node);
            for (const Seen& b : seenItems) {
                if (&a == &b || !isBelow(a.node, b.node) || wholeView(b.box) || wholeView(a.box)) continue;
                if (b.control ? ControlOn(b.node) == own : (a.control || b.node->parent() == a.node)) continue;
                // Two pixels of touching are the measure's own rounding: a line's width runs
                // to its last glyph's advance, not to its ink.
                Box inner = b.box;
                inner.min = inner.min + Vector2{2.0f, 2.0f};
                inner.max = inner.max - Vector2{2.0f, 2.0f};
                if (!a.box.Intersect(inner).Empty()) faults.push_back(a.what + " is under " + b.what);
            }
        }
        return faults;
    }

    // A node's rectangle on the screen.
    bool Rect(const std::string& path, Box& out) {
        const Node* n = Find(path);
        return n && RectBox(n, engine::Camera::Main(scene()), out);
    }
    bool Ink(const std::string& path, Box& out) {
        const Node* n = Find(path);
        const auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
        return label && TextBox(label, engine::Camera::Main(scene()), out);
    }
    // What the device leaves uncovered of the screen.
    Box View() {
        const Vector2 size = engine::Camera::ScreenSizeOf(engine::Camera::Main(scene()));
        return {{static_cast<float>(safeArea_.left), static_cast<float>(safeArea_.top)},
                {size.x - static_cast<float>(safeArea_.right), size.y - static_cast<float>(safeArea_.bottom)}};
    }

private:
    engine::SafeAreaInsets safeArea_;
    engine::SceneDirector director_;
    engine::HeadlessDriver driver_{director_};
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenShape> {
protected:
    void TearDown() override { engine::Device::UseProfile("desktop"); }

    bool Portrait() const { return std::string(GetParam().device) == "phone"; }
    std::string Panel() const { return Portrait() ? "Phone/Screen/Travel/TravelPanel/" : "Play/TravelPanel/"; }

    // Looked at once the feed is at rest: a notice gliding in or out is on its way, not
    // placed.
    void ExpectClean(Screen& screen, const std::string& state) {
        for (int i = 0; i < 120 && game::MessageManager::instance &&
                        (game::MessageManager::instance->IsShowingMessage() || game::MessageManager::instance->IsFollowing());
             ++i) {
            screen.Run("frames 1");
        }
        const std::vector<std::string> faults = screen.Faults();
        EXPECT_TRUE(faults.empty()) << GetParam().name << ", " << state << ":" << Joined(faults);
    }
};

TEST_P(ScreenLayoutTest, MainScreenMapCardFeedAndPages) {
    Screen screen(GetParam());
    screen.Run("frames 60");
    ExpectClean(screen, "the main screen");

    ASSERT_TRUE(screen.Tap(Panel() + "Map/ScrollButton"));
    screen.Run("frames 90");
    ExpectClean(screen, "the map");
    ASSERT_TRUE(screen.Tap(Panel() + "Map/ScrollButton"));
    screen.Run("frames 90");

    const std::string card = Panel() + "Scroll/Content/Cards/ActionList/Card_HomeSleep";
    ASSERT_TRUE(screen.Tap(card));
    screen.Run("frames 30");
    ExpectClean(screen, "an expanded card");

    // A burst: the bed refuses a sleep this early, each tap posting one notice.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(screen.Tap(card + "/ConfirmButton"));
        screen.Run("frames 3");
    }
    screen.Run("frames 150");
    ExpectClean(screen, "the feed after a burst");
    ASSERT_TRUE(screen.Tap(card + "/CancelButton"));
    screen.Run("frames 30");

    for (const game::PhoneApp& app : game::PhoneApps()) {
        const std::string button = "Phone/Screen/Apps/" + std::string(app.name);
        Node* icon = screen.Find(button);
        if (!icon || !icon->activeInHierarchy()) continue;
        ASSERT_TRUE(screen.Tap(button)) << app.name;
        screen.Run("frames 60");
        ExpectClean(screen, std::string("the page of ") + app.name);
        // The shared quit button, or the page's own close button where it has one.
        bool closed = screen.Tap("Phone/Screen/QuitButton");
        if (Node* pages = screen.Find("Phone/Screen/Pages"); pages && !closed) {
            for (const auto& page : pages->children()) {
                if (Node* close = page->FindChild("CloseButton"); close && !closed) {
                    closed = screen.Tap(close->Path());
                }
            }
        }
        ASSERT_TRUE(closed) << app.name;
        screen.Run("frames 60");
    }
}

// A month's savings run to four figures (the air conditioner costs ¥2,999): the header's
// money, at its widest, stays inside the header's card with room to spare.
TEST_P(ScreenLayoutTest, FourFigureMoneyFitsTheHeader) {
    Screen screen(GetParam());
    screen.Run("frames 2");
    auto* statues = screen.scene().FindComponent<game::StatusManager>();
    ASSERT_NE(statues, nullptr);
    statues->SetPlayerMoney(9999.9f);
    screen.Run("frames 2");
    Box header, money, yen;
    ASSERT_TRUE(screen.Rect("Phone/Screen/Header", header));
    ASSERT_TRUE(screen.Ink("Phone/Screen/Header/Money", money));
    ASSERT_TRUE(screen.Ink("Phone/Screen/Header/Yen", yen));
    const float pad = 0.01f * (header.max.x - header.min.x);  // a few canvas pixels
    EXPECT_LE(money.max.x, header.max.x - pad) << money << " in " << header;
    EXPECT_LE(yen.max.x, money.min.x + 2.0f) << yen << " then " << money;
}

// Every place's cards, reached by walking or, where no path leads, by taxi.
TEST_P(ScreenLayoutTest, TheCardsOfEveryPlace) {
    Screen screen(GetParam());
    screen.Run("frames 30");
    Node* map = screen.Find(Panel() + "Scroll/Content/Map");
    ASSERT_NE(map, nullptr);
    std::vector<std::string> places;
    for (const auto& child : map->children()) {
        if (child->name.rfind("Point_", 0) == 0) places.push_back(child->name);
    }
    ASSERT_GE(places.size(), 10u);
    for (const std::string& place : places) {
        if (screen.Run("state")["point"]["name"] == screen.Find(Panel() + "Scroll/Content/Map/" + place + "/Name")
                                                       ->GetComponent<engine::Label>()->text) {
            continue;
        }
        ASSERT_TRUE(screen.Tap(Panel() + "Map/ScrollButton")) << place;
        screen.Run("frames 90");
        for (const char* mode : {"WalkToggle", "TaxiToggle"}) {
            ASSERT_TRUE(screen.Tap(Panel() + "Map/" + mode));
            screen.Tap(Panel() + "Scroll/Content/Map/" + place);
            if (screen.Run("state")["moving"].get<bool>()) break;
        }
        for (int i = 0; i < 600 && screen.Run("state")["moving"].get<bool>(); ++i) screen.Run("frames 5");
        screen.Run("frames 90");
        ExpectClean(screen, "the cards at " + place);
    }
}

TEST_P(ScreenLayoutTest, FaintEndingAndForcedSleep) {
    {
        // Left alone, the player falls asleep at the first bedtime and faints of thirst
        // the next afternoon.
        Screen screen(GetParam());
        screen.Run("seconds 86.5");
        ASSERT_TRUE(screen.Find("BlackOut")->activeSelf());
        ExpectClean(screen, "the forced sleep");
        // The black-out tells the time the sleep has reached, and says what happened.
        const nlohmann::json t = screen.Run("state")["time"];
        char now[8];
        std::snprintf(now, sizeof now, "%02d:%02d", t["hours"].get<int>(), t["minutes"].get<int>());
        EXPECT_EQ(screen.Find("BlackOut/Clock/Time")->GetComponent<engine::Label>()->text, now);
        EXPECT_EQ(screen.Find("BlackOut/Text")->GetComponent<engine::Label>()->text, "睡着了……");
        screen.Run("seconds 54");
        ASSERT_TRUE(screen.Find("FaintScreen")->activeSelf());
        ExpectClean(screen, "the faint screen");
        // Three faints more end the game.
        for (int i = 0; i < 45 && screen.Run("state")["ending"].is_null(); ++i) {
            screen.Run("tap FaintScreen/ContinueButton");
            screen.Run("seconds 15");
        }
        screen.Run("seconds 30");
        ASSERT_EQ(screen.Run("state")["ending"], 2);
        ExpectClean(screen, "the ending");
    }
}

// Turned to the other shape in the middle of play (a phone turned, a window resized
// across the square) with a card expanded: the layout the live scene takes is as clean
// as one built for that shape, on the map, on a page and turned back.
TEST_P(ScreenLayoutTest, TurnedToTheOtherShape) {
    const ScreenShape& shape = GetParam();
    Screen screen(shape);
    screen.Run("frames 60");
    const std::string card = "Scroll/Content/Cards/ActionList/Card_HomeSleep";
    ASSERT_TRUE(screen.Tap(Panel() + card));
    screen.Run("frames 30");
    // A burst of notices (the bed refuses a sleep this early, each tap posting one), all
    // read by the time the screen turns: the feed is at rest.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(screen.Tap(Panel() + card + "/ConfirmButton"));
        screen.Run("frames 3");
    }
    screen.Run("frames 400");
    const std::string turned = Portrait() ? "Play/TravelPanel/" : "Phone/Screen/Travel/TravelPanel/";
    const auto resize = [&](int w, int h) {
        ASSERT_TRUE(screen.Run("resize " + std::to_string(w) + " " + std::to_string(h))["ok"].get<bool>());
    };
    resize(shape.height, shape.width);
    ASSERT_NE(screen.Find(turned + card), nullptr);
    screen.Run("frames 30");
    ExpectClean(screen, "turned, with an expanded card and the feed after a burst");
    ASSERT_TRUE(screen.Tap(turned + "Map/ScrollButton"));
    screen.Run("frames 90");
    ExpectClean(screen, "turned, the map");
    ASSERT_TRUE(screen.Tap("Phone/Screen/Apps/WeatherButton"));
    screen.Run("frames 60");
    ExpectClean(screen, "turned, the weather page");
    resize(shape.width, shape.height);
    screen.Run("frames 60");
    ExpectClean(screen, "turned back, the weather page");
}

// A new game's introduction turned to the other shape: the chat, half typed, and then
// the guide fit the view they are turned to.
TEST_P(ScreenLayoutTest, TheIntroductionTurned) {
    const ScreenShape& shape = GetParam();
    Screen screen(shape, true);
    screen.Run("seconds 3");
    ASSERT_EQ(screen.Run("state")["intro"]["step"], "conversation");
    ASSERT_TRUE(screen.Run("resize " + std::to_string(shape.height) + " " + std::to_string(shape.width))["ok"].get<bool>());
    screen.Run("frames 1");
    ExpectClean(screen, "the chat, turned");
    screen.Run("seconds 10");
    ASSERT_EQ(screen.Run("state")["intro"]["step"], "guide");
    ExpectClean(screen, "the guide, turned");
    ASSERT_TRUE(screen.Run("resize " + std::to_string(shape.width) + " " + std::to_string(shape.height))["ok"].get<bool>());
    screen.Run("frames 1");
    ExpectClean(screen, "the guide, turned back");
}
// An ending on show when the screen turns: its words, the month in review and its
// buttons are placed again for the other shape, clean as ever.
TEST_P(ScreenLayoutTest, AnEndingTurned) {
    const ScreenShape& shape = GetParam();
    Screen screen(shape);
    screen.Run("seconds 30");
    auto* end = screen.scene().FindComponent<game::GameEnd>();
    ASSERT_NE(end, nullptr);
    end->StartGameEnd(0);
    for (int i = 0; i < 120 && !(end->cg->interactable && end->cg->alpha >= 1.0f); ++i) screen.Run("seconds 0.5");
    ASSERT_TRUE(screen.Run("resize " + std::to_string(shape.height) + " " + std::to_string(shape.width))["ok"].get<bool>());
    screen.Run("frames 2");
    ExpectClean(screen, "the ending, turned");
    ASSERT_TRUE(screen.Run("resize " + std::to_string(shape.width) + " " + std::to_string(shape.height))["ok"].get<bool>());
    screen.Run("frames 2");
    ExpectClean(screen, "the ending, turned back");
}

// Every ending as the player meets it, the epilogue after day 30 included: the words, the
// month in review and the buttons each in view, uncut and clear of one another, with the
// words at a size that reads. The shapes of computers, an upright phone (also with a
// notch and a home bar) and a tablet.
const ScreenShape kEndingShapes[] = {
    {"1920x1080", "desktop", 1920, 1080},
    {"1440x900", "desktop", 1440, 900},
    {"1024x768", "desktop", 1024, 768},
    {"1080x2340", "phone", 1080, 2340},
    {"1080x2340notched", "phone", 1080, 2340, {132, 0, 102, 0}},
    {"1536x2048", "phone", 1536, 2048},
};

class EndingLayoutTest : public ScreenLayoutTest {};

TEST_P(EndingLayoutTest, EveryEndingShowsTheMonthInReviewBesideOrUnderItsWords) {
    const char* const chart = "EndScreen/Review/MonthChart";
    for (const int ending : {0, 1, 2, 3, 4}) {
        const std::string what = "ending " + std::to_string(ending);
        Screen screen(GetParam());
        screen.Run("seconds 30");  // the first morning: a day of history
        auto* end = screen.scene().FindComponent<game::GameEnd>();
        ASSERT_NE(end, nullptr);
        end->StartGameEnd(ending);
        // Until its buttons can be used: for day 30 that is after the epilogue.
        const auto ready = [&] { return end->cg->interactable && end->cg->alpha >= 1.0f; };
        for (int i = 0; i < 120 && !ready(); ++i) screen.Run("seconds 0.5");
        ASSERT_TRUE(ready()) << what;
        ExpectClean(screen, what);

        // The chart is drawn for the place it was given: the day numbers, today's column
        // and the rent day's mark.
        const Node* plot = screen.Find(std::string(chart) + "/Plot");
        ASSERT_NE(plot, nullptr) << what;
        EXPECT_NE(plot->FindChild("DayLabel30"), nullptr) << what;
        EXPECT_NE(plot->FindChild("Day0"), nullptr) << what;
        EXPECT_NE(screen.Find(std::string(chart) + "/Plot/Day7/Rent"), nullptr) << what;
        EXPECT_GE(plot->rect.Size().y, 120.0f) << what;  // canvas pixels: a plot, not a sliver
        EXPECT_GE(plot->rect.Size().x, 250.0f) << what;

        // In view, and clear of the picture, the words and the buttons.
        Box review, words;
        ASSERT_TRUE(screen.Rect(chart, review)) << what;
        ASSERT_TRUE(screen.Ink("EndScreen/Text", words)) << what;
        EXPECT_TRUE(review.Inside(screen.View(), 1.0f)) << what << ": " << review;
        EXPECT_TRUE(review.Intersect(words).Empty()) << what << ": " << review << " and the words " << words;
        for (const char* other : {"EndScreen/Picture", "EndScreen/LoadButton", "EndScreen/RestartButton"}) {
            Box box;
            ASSERT_TRUE(screen.Rect(other, box)) << what << " " << other;
            EXPECT_TRUE(review.Intersect(box).Empty()) << what << ": " << review << " and " << other << " " << box;
        }
        // The words keep a size that reads.
        const auto* layout = screen.Find("EndScreen")->GetComponent<game::ScreenMessageLayout>();
        ASSERT_NE(layout, nullptr);
        EXPECT_GE(layout->chosenFontSize(), layout->leastFontSize) << what;
        EXPECT_EQ(layout->chosenReviewBeside(), !Portrait()) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EndingLayoutTest, ::testing::ValuesIn(kEndingShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) { return std::string(info.param.name); });

}  // namespace
