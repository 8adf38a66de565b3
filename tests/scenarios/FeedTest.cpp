// The phone's notification feed as the game builds it, played through the driver: a burst
// of refusals, the stays running out, and the player scrolling back with the wheel and a
// drag, on a computer (the tall feed beside the cards) and on an upright phone (the
// short strip over the header).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/feedback/Feedback.h"
#include "game/feedback/Message.h"
#include "game/feedback/MessageManager.h"
#include "tests/scenarios/ScenarioDriver.h"

namespace {

using engine::Vector2;

struct Span {
    float top = 0.0f;  // screen pixels, y down
    float bottom = 0.0f;
};

Span ScreenSpan(const engine::Node* n) {
    const engine::Camera* camera = engine::Camera::Main(n->scene());
    const Vector2 lo = n->rect.LocalMin();
    Vector2 a, b;
    engine::Canvas::LocalToScreen(n, lo, camera, a);
    engine::Canvas::LocalToScreen(n, lo + n->rect.Size(), camera, b);
    return {std::min(a.y, b.y), std::max(a.y, b.y)};
}

class Feed : public ::testing::TestWithParam<const char*> {
protected:
    Feed() : game(1, GetParam()) {}

    engine::Scene& scene() { return *game.director.current(); }
    game::MessageManager* feed() { return game::MessageManager::instance; }
    engine::Node* window() { return scene().Find("Phone/Screen/Feed"); }

    // The rows the window shows, oldest first: whole, or cut (a fault) when `cut` is given.
    std::vector<const game::Message*> InView(int* cut = nullptr) {
        const Span w = ScreenSpan(window());
        std::vector<const game::Message*> shown;
        for (const game::Message* m : feed()->messageList) {
            const Span r = ScreenSpan(m->node);
            if (r.bottom <= w.top + 0.5f || r.top >= w.bottom - 0.5f) continue;
            shown.push_back(m);
            if (cut && (r.top < w.top - 0.5f || r.bottom > w.bottom + 0.5f)) ++*cut;
        }
        return shown;
    }

    // Waits until no notice is appearing and the list has come to rest.
    void Settle() {
        for (int i = 0; i < 600 && (feed()->IsShowingMessage() || feed()->IsFollowing() ||
                                    !feed()->WaitContentList.empty());
             ++i) {
            game.Run("frames 1");
        }
    }

    ScenarioDriver game;
};

TEST_P(Feed, ABurstShowsTheNewestWholeTheStaysEmptyItAndThePlayerScrollsBack) {
    // A burst as play makes one: the bed refusing a sleep this early, tap after tap, and
    // longer notices of two and three lines in between.
    const std::string panel =
        std::string(GetParam()) == "phone" ? "Phone/Screen/Travel/TravelPanel/" : "Play/TravelPanel/";
    const std::string card = panel + "Scroll/Content/Cards/ActionList/Card_HomeSleep";
    ASSERT_TRUE(game.Run("tap " + card)["ok"].get<bool>());
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(game.Run("tap " + card + "/ConfirmButton")["ok"].get<bool>());
        feed()->AddMessage(game::IconType::weather, "已到达便利店，当日最高温度35°，最低温度26°，记得多喝水。", 3.0f);
    }
    // Every row the window shows after each appearance is whole, and the newest is there.
    const std::size_t posted = 10;
    while (feed()->messageList.size() < posted || feed()->IsShowingMessage()) {
        game.Run("frames 1");
        if (feed()->IsShowingMessage() || feed()->IsFollowing()) continue;
        int cut = 0;
        const auto shown = InView(&cut);
        EXPECT_EQ(cut, 0) << "a row sliced at the window's edge";
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), feed()->messageList.back()) << "the newest row is out of the window";
    }
    Settle();
    {
        int cut = 0;
        const auto shown = InView(&cut);
        EXPECT_EQ(cut, 0);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), feed()->messageList.back());
    }

    // The stays run out: the window shows no expired row.
    game.Run("seconds 8");
    Settle();
    ASSERT_TRUE(std::none_of(feed()->messageList.begin(), feed()->messageList.end(),
                             [](const game::Message* m) { return m->IsNew; }));
    EXPECT_TRUE(InView().empty()) << "expired rows still in view";

    // The wheel over the feed scrolls back to older notices.
    ASSERT_TRUE(game.Run("scroll Phone/Screen/Feed 3")["ok"].get<bool>());
    const auto wheeled = InView();
    ASSERT_FALSE(wheeled.empty()) << "the wheel did not scroll the feed back";
    EXPECT_EQ(wheeled.back(), feed()->messageList.back()) << "the newest comes back first";
    // Turning it the other way goes back to the empty window and no further.
    ASSERT_TRUE(game.Run("scroll Phone/Screen/Feed -20")["ok"].get<bool>());
    EXPECT_TRUE(InView().empty());

    // A drag down over the feed pulls older notices into view, as on a touch screen.
    engine::EventSystem* events = engine::EventSystem::Of(scene());
    const Span w = ScreenSpan(window());
    Vector2 centre;
    const engine::Camera* camera = engine::Camera::Main(scene());
    engine::Canvas::LocalToScreen(window(), window()->rect.LocalMin() + window()->rect.Size() * 0.5f, camera, centre);
    const float pull = (w.bottom - w.top) * 0.8f;
    events->PointerDown(centre);
    game.Run("frames 1");
    for (int i = 1; i <= 8; ++i) {
        events->PointerMove(centre + Vector2{0.0f, pull * static_cast<float>(i) / 8.0f});
        game.Run("frames 1");
    }
    events->PointerUp(centre + Vector2{0.0f, pull});
    game.Run("frames 30");
    const auto dragged = InView();
    ASSERT_FALSE(dragged.empty()) << "the drag did not scroll the feed back";
    EXPECT_GE(dragged.size(), 1u);

    // The next notice brings the window back to itself: the new row, whole.
    feed()->AddMessage(game::IconType::money, "收入￥40。", 5.0f);
    Settle();
    int cut = 0;
    const auto back = InView(&cut);
    EXPECT_EQ(cut, 0);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.back(), feed()->messageList.back());
}

INSTANTIATE_TEST_SUITE_P(Devices, Feed, ::testing::Values("desktop", "phone"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

// The feed as the scene wires it: one picture per kind of notice, in the kinds' order,
// each a picture the atlas has, and a notice of each kind shows its own.
TEST(FeedIcons, EachKindOfNoticeShowsItsOwnPicture) {
    ScenarioDriver game;
    const game::MessageManager* feed = game.director.current()->FindComponent<game::MessageManager>();
    ASSERT_NE(feed, nullptr);
    const std::vector<std::string> expected = {"icon_shop", "app_market", "icon_weather", "icon_food", "icon_map",
                                               "icon_game", "icon_money", "icon_health", "icon_unknown"};
    ASSERT_EQ(static_cast<int>(expected.size()), game::kIconTypeCount);
    EXPECT_EQ(feed->iconSprites, expected);

    // A notice of each kind: its row shows that kind's picture.
    for (int kind = 0; kind < game::kIconTypeCount; ++kind) {
        const std::string text = "通知" + std::to_string(kind);
        game::Feedback::Post(static_cast<game::IconType>(kind), text, 30.0f);
        game.Run("frames 30");
        const auto row = std::find_if(feed->messageList.begin(), feed->messageList.end(),
                                      [&](const game::Message* m) { return m->textUI->text == text; });
        ASSERT_NE(row, feed->messageList.end()) << kind;
        EXPECT_EQ((*row)->icon->sprite, expected[static_cast<std::size_t>(kind)]) << kind;
    }
}
