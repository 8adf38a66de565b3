#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayout.h"
#include "game/feedback/Message.h"
#include "game/feedback/MessageManager.h"
#include "game/views/MessageRow.h"

namespace {

using game::IconType;
using game::Message;
using game::MessageManager;

// A feed whose rows have known heights: row n (in creation order) is heights[n % size]
// tall, so the scroll geometry can be checked to the pixel.
struct FeedFixture : ::testing::Test {
    std::unique_ptr<engine::Scene> owned;
    engine::Scene* scene = nullptr;
    MessageManager* feed = nullptr;
    engine::Node* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<float> heights{30.0f};
    int made = 0;

    float windowHeight = 300.0f;

    void Build(int maxMessageLength = 25, float spacing = 0.0f) {
        owned.reset();
        MessageManager::instance = nullptr;
        made = 0;
        owned = std::make_unique<engine::Scene>("S", nullptr, 1);
        scene = owned.get();
        engine::Node* view = scene->CreateNode("Feed");
        view->rect.sizeDelta = {400.0f, windowHeight};
        content = view->CreateChild("Content");
        content->rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->rect.pivot = {0.5f, 1.0f};
        content->rect.sizeDelta = {0.0f, 0.0f};
        auto* layout = content->AddComponent<engine::VerticalLayout>();
        layout->controlChildWidth = true;
        layout->fitHeight = true;
        layout->spacing = spacing;

        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content;

        feed = view->AddComponent<MessageManager>();
        feed->contentTransform = content;
        feed->scrollPanelTransform = view;
        feed->maxMessageLength = maxMessageLength;
        feed->iconSprites = {"Shop", "SHand", "Weather", "Food", "Map", "Game", "Money", "Health", "Unknown"};
        feed->messagePrefab = [this](engine::Scene& s) {
            engine::Node* row = s.CreateNode("Row");
            row->rect.pivot = {0.5f, 1.0f};
            auto* m = row->AddComponent<Message>();
            m->rectTransform = &row->rect;
            m->minHeight = heights[static_cast<std::size_t>(made++) % heights.size()];
            return m;
        };
        scene->Begin();
        Frame();  // so postings see a frame length, as they do in play
    }

    void TearDown() override {
        owned.reset();
        MessageManager::instance = nullptr;
    }

    float dt = 0.25f;
    // As the director runs a frame: the scene, then the end-of-frame layout pass.
    void Frame() {
        scene->Tick(dt);
        scene->LateFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    float ContentY() const { return content->rect.anchoredPosition.y; }
    // Which row objects are in the list, oldest first.
    std::vector<std::string> ListRows() const {
        std::vector<std::string> out;
        for (const Message* m : feed->messageList) out.push_back(m->node->name);
        return out;
    }
};

TEST_F(FeedFixture, SetUpMakesThePoolOnceAndTheInstance) {
    Build();
    EXPECT_EQ(MessageManager::instance, feed);
    ASSERT_EQ(feed->waitMessages.size(), 35u);
    EXPECT_TRUE(feed->messageList.empty());
    ASSERT_EQ(content->childCount(), 35u);
    for (std::size_t i = 0; i < 35; ++i) {
        const engine::Node* row = content->GetChild(i);
        EXPECT_EQ(row->name, "Row" + std::to_string(i));
        EXPECT_FALSE(row->activeSelf());
        EXPECT_EQ(row->rect.localScale, (engine::Vector2{0.0f, 0.0f}));
    }
}

TEST_F(FeedFixture, ASecondFeedRemovesItselfAndLeavesTheFirstInCharge) {
    Build();
    engine::Node* other = scene->CreateNode("OtherFeed");
    auto* second = other->AddComponent<MessageManager>();
    second->contentTransform = content;
    second->messagePrefab = feed->messagePrefab;
    Frame();
    EXPECT_EQ(MessageManager::instance, feed);
    EXPECT_EQ(scene->Find("OtherFeed"), nullptr);
    EXPECT_EQ(content->childCount(), 35u);
}

TEST_F(FeedFixture, OneAppearanceAtATimeInPostingOrder) {
    Build();
    for (int i = 0; i < 3; ++i) feed->AddMessage(IconType::map, "n" + std::to_string(i), 100.0f);
    // The first starts growing at once; the others wait.
    ASSERT_EQ(feed->messageList.size(), 1u);
    EXPECT_EQ(feed->WaitContentList.size(), 2u);
    const Message* first = feed->messageList[0];
    EXPECT_TRUE(first->node->activeSelf());

    std::vector<std::size_t> listSizes;
    for (int f = 0; f < 8; ++f) {
        Frame();
        listSizes.push_back(feed->messageList.size());
    }
    // 0.25 s frames, 0.4 s appearances: each appearance ends on its second frame after the
    // start and the next one starts in that same frame.
    EXPECT_EQ(listSizes, (std::vector<std::size_t>{1, 2, 2, 3, 3, 3, 3, 3}));
    EXPECT_FALSE(feed->IsShowingMessage());
    // Rows are taken from the pool oldest first and become the last children in order.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(feed->messageList[i]->node->name, "Row" + std::to_string(i));
        EXPECT_EQ(feed->messageList[i]->node->rect.localScale, (engine::Vector2{1.0f, 1.0f}));
        EXPECT_TRUE(feed->messageList[i]->IsNew);
    }
    EXPECT_EQ(content->GetChild(34)->name, "Row2");
}

TEST_F(FeedFixture, GrowsBySquareRootEaseAndLaysTheListOutEveryFrame) {
    heights = {40.0f};
    dt = 0.1f;
    Build();
    feed->AddMessage(IconType::shop, "a");
    const Message* row = feed->messageList[0];
    // First step in the posting frame, with that frame's length.
    EXPECT_NEAR(row->node->rect.localScale.x, std::sqrt(0.1f / 0.4f), 1e-5f);
    // The list carries an empty window's height (300) below its rows.
    EXPECT_NEAR(content->rect.Size().y, 300.0f + 40.0f * std::sqrt(0.1f / 0.4f), 1e-3f);
    Frame();
    EXPECT_NEAR(row->node->rect.localScale.y, std::sqrt(0.2f / 0.4f), 1e-5f);
    EXPECT_NEAR(content->rect.Size().y, 300.0f + 40.0f * std::sqrt(0.2f / 0.4f), 1e-3f);
    Frames(4);
    EXPECT_EQ(row->node->rect.localScale, (engine::Vector2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(content->rect.Size().y, 340.0f);
}

TEST_F(FeedFixture, StayTimesAndTheExactZeroRule) {
    struct Case {
        float posted;
        float stays;
    };
    for (const Case c : {Case{2.0f, 2.0f}, Case{0.0f, 5.0f}, Case{-1.0f, 5.0f}, Case{-7.0f, 5.0f}}) {
        Build();
        feed->AddMessage(IconType::health, "x", c.posted);
        Frames(2);  // appearance done: 0.25 + 0.25 >= 0.4, ends the frame after
        ASSERT_TRUE(feed->messageList[0]->IsNew) << c.posted;
        const int framesToZero = static_cast<int>(c.stays / dt);
        Frames(framesToZero);
        EXPECT_TRUE(feed->messageList[0]->IsNew) << "left time exactly 0 is still new, " << c.posted;
        EXPECT_EQ(feed->messageList[0]->leftTime, 0.0f);
        Frames(1);
        EXPECT_FALSE(feed->messageList[0]->IsNew) << c.posted;
    }
}

TEST_F(FeedFixture, StayCountdownsRunPerRow) {
    Build();
    feed->AddMessage(IconType::money, "default stay");
    feed->AddMessage(IconType::map, "brief", 2.0f);
    Frames(4);  // both have appeared
    ASSERT_EQ(ListRows(), (std::vector<std::string>{"Row0", "Row1"}));
    Frames(9);
    EXPECT_TRUE(feed->messageList[0]->IsNew);
    EXPECT_FALSE(feed->messageList[1]->IsNew);
}

// Two rows: the oldest 30 high, the newest 80 high and 30 below the list's top.
TEST_F(FeedFixture, ANewRowExpiringBeforeAnOlderOneLeavesTheWindowOnTheOlder) {
    heights = {30.0f, 80.0f};
    dt = 1.0f / 60.0f;
    Build();
    feed->AddMessage(IconType::weather, "oldest", 100.0f);
    feed->AddMessage(IconType::weather, "newest", 1.0f);
    Frames(90);  // both shown, nothing expired
    ASSERT_EQ(feed->messageList.size(), 2u);
    EXPECT_EQ(feed->messageList[1]->node->rect.anchoredPosition.y, -30.0f);
    EXPECT_EQ(ContentY(), 0.0f);
    Frames(90);
    EXPECT_FALSE(feed->messageList[1]->IsNew);
    // The oldest is still to be read, so the window keeps its top on it.
    EXPECT_EQ(ContentY(), 0.0f);
    EXPECT_FALSE(feed->IsFollowing());
}

// Rows of three heights with the shipped list's 10 between them: every expiry lands the
// window's top exactly on the next row still new (no row sliced at the top edge, no
// falling behind by the gaps), and the last puts the window just past the newest row.
TEST_F(FeedFixture, EveryExpiryLandsTheWindowOnTheTopOfTheNextNewRow) {
    heights = {64.0f, 96.0f, 128.0f};
    dt = 1.0f / 60.0f;
    windowHeight = 1000.0f;
    Build(25, 10.0f);
    const int rows = 7;
    for (int i = 0; i < rows; ++i) feed->AddMessage(IconType::map, std::to_string(i), 4.0f + 0.5f * static_cast<float>(i));
    Frames(180);
    ASSERT_EQ(feed->messageList.size(), static_cast<std::size_t>(rows));
    std::vector<float> tops;
    for (const Message* m : feed->messageList) tops.push_back(-m->node->rect.anchoredPosition.y);
    const float newestBottom = tops.back() + feed->messageList.back()->node->rect.Size().y;
    EXPECT_FLOAT_EQ(tops[1], 64.0f + 10.0f);
    for (int expired = 1; expired <= rows; ++expired) {
        // Row expired-1 expires now; let the glide finish.
        while (feed->messageList[static_cast<std::size_t>(expired - 1)]->IsNew) Frame();
        Frames(40);
        const float want = expired < rows ? tops[static_cast<std::size_t>(expired)] : newestBottom;
        EXPECT_FLOAT_EQ(ContentY(), want) << expired << " expired";
        EXPECT_FALSE(feed->IsFollowing());
    }
}

// A strip 150 high (an upright phone's) and a burst of rows 64 and 96 high: after every
// appearance the newest row is whole in the window and the window's top is a row's top.
TEST_F(FeedFixture, AShortWindowShowsTheNewestRowWholeThroughABurst) {
    heights = {64.0f, 96.0f};
    dt = 1.0f / 60.0f;
    windowHeight = 150.0f;
    Build(25, 10.0f);
    for (int i = 0; i < 8; ++i) feed->AddMessage(IconType::money, std::to_string(i), 30.0f);
    for (std::size_t shown = 1; shown <= 8; ++shown) {
        while (feed->messageList.size() < shown || feed->IsShowingMessage() || feed->IsFollowing()) {
            Frame();
            if (feed->messageList.size() == 8 && !feed->IsShowingMessage() && !feed->IsFollowing()) break;
        }
        const Message* newest = feed->messageList.back();
        const float top = -newest->node->rect.anchoredPosition.y;
        EXPECT_LE(top + newest->node->rect.Size().y, ContentY() + 150.0f + 0.01f) << shown;
        EXPECT_GE(top, ContentY() - 0.01f) << shown;
        bool onEdge = false;
        for (const Message* m : feed->messageList) onEdge = onEdge || std::fabs(-m->node->rect.anchoredPosition.y - ContentY()) < 0.01f;
        EXPECT_TRUE(onEdge) << "the window's top cuts a row after " << shown;
    }
}

TEST_F(FeedFixture, TheScrollViewLeavesTheFeedsScrollAloneWhenLayoutsChange) {
    heights = {30.0f};
    Build();
    auto* elsewhere = scene->CreateNode("Elsewhere")->AddComponent<engine::VerticalLayout>();
    scene->Begin();
    feed->AddMessage(IconType::money, "one", 1.0f);
    Frames(12);
    ASSERT_FLOAT_EQ(ContentY(), 30.0f);  // the only row has scrolled out of the window
    // Any layout rebuilt at the end of a frame makes every scroll view re-check its limits.
    elsewhere->SetDirty();
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 30.0f);
}

// After the stays ran out the player turns the wheel back to older rows, cannot turn it on
// past the window, and the next notice brings the window back to itself.
TEST_F(FeedFixture, TheWheelScrollsBackToOlderRowsAndTheNextNoticeReturns) {
    heights = {30.0f};
    Build();
    for (int i = 0; i < 5; ++i) feed->AddMessage(IconType::money, std::to_string(i), 1.0f);
    Frames(40);
    ASSERT_FLOAT_EQ(ContentY(), 150.0f);  // every row has scrolled out
    const auto wheel = [&](float notches) {
        engine::PointerEventData e;
        e.wheelDelta = notches;
        scroll->OnScroll(e);
        Frame();
    };
    wheel(1.0f);
    EXPECT_FLOAT_EQ(ContentY(), 150.0f - scroll->scrollSensitivity);
    wheel(10.0f);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "back to the oldest row and no further";
    wheel(-2.0f);
    EXPECT_FLOAT_EQ(ContentY(), 2.0f * scroll->scrollSensitivity);
    wheel(-20.0f);
    EXPECT_FLOAT_EQ(ContentY(), 150.0f) << "not on past the window";
    wheel(2.0f);
    feed->AddMessage(IconType::map, "new", 10.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(ContentY(), 150.0f) << "the window shows the new row from its top";
    EXPECT_TRUE(feed->messageList.back()->IsNew);
}

TEST_F(FeedFixture, TwoExpiriesInOneFrameAddTheirScrolls) {
    heights = {30.0f};
    Build();
    // 0.25 s frames: the second row starts counting two frames after the first.
    feed->AddMessage(IconType::food, "a", 2.0f);
    feed->AddMessage(IconType::food, "b", 1.5f);
    Frames(10);
    EXPECT_TRUE(feed->messageList[0]->IsNew);
    EXPECT_TRUE(feed->messageList[1]->IsNew);
    Frames(1);
    EXPECT_FALSE(feed->messageList[0]->IsNew);
    EXPECT_FALSE(feed->messageList[1]->IsNew);
    Frames(8);
    EXPECT_FLOAT_EQ(ContentY(), 60.0f);
}

TEST_F(FeedFixture, PastMaxMessageLengthAnExpiryRecyclesTheOldestInsteadOfScrolling) {
    dt = 0.5f;  // one appearance per frame
    Build();
    for (int i = 0; i < 26; ++i) feed->AddMessage(IconType::game, std::to_string(i), 100.0f);
    feed->AddMessage(IconType::game, "short", 2.0f);
    Frames(27);
    ASSERT_EQ(feed->messageList.size(), 27u);
    EXPECT_EQ(feed->waitMessages.size(), 8u);
    // The window keeps the newest rows: 27 rows of 30 in a window of 300.
    const Message* newest = feed->messageList.back();
    const auto onScreen = [&] { return -newest->node->rect.anchoredPosition.y - ContentY(); };
    const float before = onScreen();
    EXPECT_FLOAT_EQ(before, 270.0f);
    Frames(5);  // "short" expires with 27 rows in the list
    EXPECT_EQ(feed->messageList.size(), 26u);
    EXPECT_EQ(feed->messageList.front()->node->name, "Row1");
    // The oldest shrinks away above the window without moving the rows in view.
    EXPECT_FLOAT_EQ(onScreen(), before);
    Frames(1);
    EXPECT_FLOAT_EQ(onScreen(), before);
    EXPECT_EQ(feed->waitMessages.back()->node->name, "Row0");
    EXPECT_FALSE(content->Find("Row0")->activeSelf());
    EXPECT_EQ(content->Find("Row0")->rect.localScale, (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(FeedFixture, TakingTheLastSpareRowRecyclesTheOldestAlongsideAndNoRowIsEverMade) {
    dt = 0.5f;
    Build();
    for (int i = 0; i < 37; ++i) feed->AddMessage(IconType::sHand, std::to_string(i), 1000.0f);
    Frames(34);
    // The 35th took the last spare row; the oldest is shrinking away beside it.
    EXPECT_EQ(feed->waitMessages.size(), 0u);
    EXPECT_EQ(feed->messageList.size(), 34u);
    EXPECT_EQ(feed->messageList.front()->node->name, "Row1");
    Frames(1);
    // Both ended together; the recycled row carries the 36th, and taking it emptied the
    // pool again.
    EXPECT_EQ(feed->messageList.back()->node->name, "Row0");
    EXPECT_EQ(feed->messageList.front()->node->name, "Row2");
    Frames(1);
    EXPECT_EQ(feed->messageList.back()->node->name, "Row1");
    EXPECT_EQ(content->childCount(), 35u);
    EXPECT_EQ(made, 35);
}

TEST_F(FeedFixture, ARowRecycledWhileNewDoesNotExpireAgainWhileItReappears) {
    dt = 0.1f;
    Build();
    // 0.4 s per appearance. The 35th takes the last spare row and recycles the first one
    // while it is still new, with 0.2 s of its stay left; the 36th reuses it. An old
    // countdown carried into that appearance would expire it and recycle one row more.
    for (int i = 0; i < 36; ++i) feed->AddMessage(IconType::sHand, std::to_string(i), i == 0 ? 13.4f : 1000.0f);
    Frames(36 * 4 + 20);
    EXPECT_EQ(feed->messageList.back()->node->name, "Row0");
    EXPECT_TRUE(feed->messageList.back()->IsNew);
    EXPECT_EQ(feed->messageList.size(), 34u);
    EXPECT_EQ(feed->waitMessages.size(), 1u);
}

TEST_F(FeedFixture, ABurstOfPostingsIsLoggedInOrderAndBounded) {
    Build();
    for (int i = 0; i < 600; ++i) feed->AddMessage(static_cast<IconType>(i % 9), "m" + std::to_string(i), static_cast<float>(i % 3));
    EXPECT_EQ(content->childCount(), 35u);
    const std::vector<game::PostedMessage> log = feed->TakePosted();
    ASSERT_EQ(log.size(), MessageManager::kPostedLogLimit);
    EXPECT_EQ(log.front().text, "m100");
    EXPECT_EQ(log.front().icon, 100 % 9);
    EXPECT_EQ(log.front().time, 1.0f);
    EXPECT_EQ(log.back().text, "m599");
    EXPECT_TRUE(feed->TakePosted().empty());
    feed->AddMessage(game::MessageContent(IconType::health, "<color=#B01C08FF>热</color>"));
    const std::vector<game::PostedMessage> next = feed->TakePosted();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].text, "<color=#B01C08FF>热</color>");
    EXPECT_EQ(next[0].time, -1.0f);
}

TEST_F(FeedFixture, DequeueByIndexTakesOnlyRowsThatExist) {
    dt = 0.5f;
    Build();
    feed->AddMessage(IconType::shop, "a", 100.0f);
    feed->AddMessage(IconType::shop, "b", 100.0f);
    Frames(4);
    EXPECT_FALSE(feed->MessageDequeue(2).has_value());
    EXPECT_FALSE(feed->MessageDequeue(-1).has_value());
    const auto taken = feed->MessageDequeue(1);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ((*taken)->node->name, "Row1");
    EXPECT_EQ(feed->MessageDequeue().value()->node->name, "Row0");
    EXPECT_FALSE(feed->MessageDequeue().has_value());
}

TEST(MessageRowTemplate, RowsAreTopPivotedAndAsTallAsTheirWrappedText) {
    engine::Scene scene{"S", nullptr, 1};
    Message* row = game::MessageRow::Build(scene);
    scene.Begin();
    ASSERT_NE(row->icon, nullptr);
    ASSERT_NE(row->textUI, nullptr);
    EXPECT_EQ(row->rectTransform, &row->node->rect);
    EXPECT_EQ(row->node->rect.pivot.y, 1.0f);
    row->SetMessage("Weather", "晴");
    EXPECT_EQ(row->icon->sprite, "Weather");
    EXPECT_FLOAT_EQ(row->HeightAt(420.0f), game::MessageRow::kMinHeight);
    row->SetMessage("Weather", std::string(30, 'x') + " " + "今天气温很高，记得多喝水，中午不要出门，去图书馆或者商场蹭空调也是好办法。");
    const float tall = row->HeightAt(420.0f);
    EXPECT_GT(tall, game::MessageRow::kMinHeight);
    // The list sees the row at its current scale.
    row->node->rect.localScale = {0.5f, 0.5f};
    EXPECT_FLOAT_EQ(row->PreferredSize(420.0f).y, tall * 0.5f);
}

}  // namespace
