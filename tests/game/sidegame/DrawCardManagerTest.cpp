#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/possessions/RentCollector.h"
#include "game/sidegame/DrawCardManager.h"
#include "tests/game/sidegame/SideGameFixture.h"

using game::DrawCardManager;
using game_test::kGameIcon;
using game_test::kHealthIconNo;
using game_test::MakeCards;
using game_test::SideNotice;
using game_test::SideScene;
using Names = std::vector<std::string>;

namespace {

int Stars(const std::string& text) { return static_cast<int>(text.size() / std::string("★").size()); }

int Owned(const SideScene& s) {
    int n = 0;
    for (const auto& c : s.box->characterList) n += c.amount;
    return n;
}

}  // namespace

TEST(DrawCardPay, OneDrawNeedsAHundredAndSixtyStones) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(3, 1, 1));
    s.Begin();
    s.stones->SetStoneNumber(159);
    s.draw->DrawOneCard();
    EXPECT_EQ(s.Played(), Names{"CantTip"});
    EXPECT_EQ(s.TakeNotices(), (std::vector<SideNotice>{{kGameIcon, "宝石不足，请充值。", 2.0f}}));
    EXPECT_EQ(s.stones->StoneNumber(), 159);
    EXPECT_EQ(Owned(s), 0);
    EXPECT_FALSE(s.draw->IsFlashing());
    EXPECT_TRUE(s.sm->IsTimeNaturalPass());

    s.stones->SetStoneNumber(160);
    s.draw->DrawOneCard();
    EXPECT_EQ(s.stones->StoneNumber(), 0);
    EXPECT_EQ(Owned(s), 1);
    EXPECT_TRUE(s.draw->IsFlashing());
    EXPECT_FALSE(s.sm->IsTimeNaturalPass());
    const Names sounds = s.Played();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "ButtonClick");
}

TEST(DrawCardPay, TenDrawsCostSixteenHundredAndRecordTenCopiesInSlotOrder) {
    SideScene s(3);
    s.AddBoxAndDraw(MakeCards(3, 1, 1));
    s.Begin();
    s.stones->SetStoneNumber(1599);
    s.draw->DrawTenCards();
    EXPECT_EQ(Owned(s), 0);
    s.stones->SetStoneNumber(1600);
    s.draw->DrawTenCards();
    EXPECT_EQ(s.stones->StoneNumber(), 0);
    EXPECT_EQ(Owned(s), 10);
    ASSERT_EQ(s.draw->LastTen().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(s.slotImages[i]->sprite, s.draw->LastTen()[i]->icon) << i;
}

// The reveal runs once per draw however the flash ends: on its own at the middle, skipped
// before the middle (the result comes on the skip's frame and the overlay goes), or
// skipped after it (the flash just ends sooner).
TEST(DrawCardFlash, RevealsOnceWhetherSkippedOrNot) {
    enum class Skip { never, beforeMiddle, afterMiddle };
    for (const Skip skip : {Skip::never, Skip::beforeMiddle, Skip::afterMiddle}) {
        SCOPED_TRACE(static_cast<int>(skip));
        SideScene s;
        s.AddBoxAndDraw(MakeCards(3, 1, 1));
        s.Begin();
        s.draw->DrawOneCard();
        EXPECT_TRUE(s.draw->EffectCanvasGroup->blocksRaycasts);
        s.Frames(2);
        EXPECT_EQ(s.draw->RevealCount(), 0);
        EXPECT_GT(s.draw->EffectCanvasGroup->alpha, 0.3f);
        if (skip == Skip::beforeMiddle) {
            s.draw->SkipEffect();
            s.Frames(1);
            EXPECT_EQ(s.draw->RevealCount(), 1);
            EXPECT_TRUE(s.draw->IsResultShown());
            EXPECT_FALSE(s.draw->IsFlashing());
            EXPECT_FLOAT_EQ(s.draw->EffectCanvasGroup->alpha, 0.0f);
            EXPECT_FALSE(s.draw->EffectCanvasGroup->blocksRaycasts);
        }
        s.Frames(5);
        if (skip == Skip::afterMiddle) {
            EXPECT_EQ(s.draw->RevealCount(), 1);
            EXPECT_TRUE(s.draw->IsFlashing());
            s.draw->SkipEffect();
            s.Frames(1);
            EXPECT_FALSE(s.draw->IsFlashing());
        }
        s.Frames(10);
        EXPECT_EQ(s.draw->RevealCount(), 1);
        EXPECT_TRUE(s.draw->IsResultShown());
        EXPECT_FALSE(s.draw->IsFlashing());
        EXPECT_FLOAT_EQ(s.draw->EffectCanvasGroup->alpha, 0.0f);
        EXPECT_FALSE(s.sm->IsTimeNaturalPass());  // held until the result is closed
        s.draw->BackToDrawCard();
        EXPECT_TRUE(s.sm->IsTimeNaturalPass());
        EXPECT_FALSE(s.draw->IsResultShown());
    }
}

// A single card by rarity (each box holds two cards of one rarity, so one draw never
// completes it): its stars, and what luck does to the body.
TEST(DrawCardSingle, StarsAndBodyByRarity) {
    struct Case {
        int normal, rare, ssr;
        int minStars, maxStars;
        float energy;  // from 50, after the busy minutes (the bar stops at 100)
        int busyMinutes;
        std::vector<SideNotice> notices;
        const char* drawSound;
    };
    const std::vector<Case> cases = {
        {2, 0, 0, 1, 3, 50.0f, 0, {}, "NormalDraw"},
        {0, 2, 0, 4, 5, 80.0f, 5, {{kHealthIconNo, "检测到您心率波动，请注意身体！", 2.0f}}, "EpicDraw"},
        {0, 0, 2, 6, 6, 100.0f, 10, {{kHealthIconNo, "检测到您心率骤变，您近期是否受到惊吓？", -1.0f}}, "EpicDraw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxStars);
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SideScene s(seed);
            s.AddBoxAndDraw(MakeCards(c.normal, c.rare, c.ssr));
            s.Begin();
            s.sm->Body().energy = 50.0f;
            const int start = s.sm->NowTime().TransToMinutes();
            s.draw->DrawOneCard();
            EXPECT_EQ(s.Played(), (Names{"ButtonClick", c.drawSound}));
            s.Frames(6);  // just past the middle of the flash: the stars light one by one
            EXPECT_LT(s.draw->OneCardStarText->maxVisibleCharacters, c.minStars);
            s.Frames(14);
            EXPECT_EQ(s.draw->OneCardStarText->maxVisibleCharacters, -1);
            const int stars = Stars(s.draw->OneCardStarText->text);
            EXPECT_GE(stars, c.minStars);
            EXPECT_LE(stars, c.maxStars);
            EXPECT_TRUE(s.draw->OneCardStarText->node->activeSelf());
            EXPECT_FALSE(s.draw->TencardLayout->activeSelf());
            EXPECT_EQ(s.draw->OneCardImage->sprite, s.draw->LastOne()->BackImage);
            EXPECT_EQ(s.TakeNotices(), c.notices);
            s.RunPass();
            // The flash holds natural time, so only the reaction's pass moves the clock.
            const int passed = s.sm->NowTime().TransToMinutes() - start;
            EXPECT_GE(passed, c.busyMinutes);
            EXPECT_LE(passed, c.busyMinutes == 0 ? 1 : c.busyMinutes + 8);
            EXPECT_NEAR(s.sm->PlayerEnergy(), c.energy, 1.0f);
        }
    }
}

// Each box holds twelve cards of one rarity, more than ten draws can complete.
TEST(DrawCardTen, BodyFollowsTheBestCard) {
    struct Case {
        int normal, rare, ssr;
        float hotness, water, energy;
        const char* notice;
    };
    const std::vector<Case> cases = {
        {12, 0, 0, -10.0f, -10.0f, 50.0f, "检测到您体温骤降，请注意保暖！"},
        {0, 12, 0, 0.0f, 0.0f, 50.0f, nullptr},
        {0, 0, 12, 0.0f, 0.0f, 100.0f, "检测到您心率骤变，您近期是否受到惊吓？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normal * 100 + c.rare * 10 + c.ssr);
        SideScene s;
        s.AddBoxAndDraw(MakeCards(c.normal, c.rare, c.ssr));
        s.Begin();
        s.sm->Body().energy = 50.0f;
        s.sm->Body().hotness = 18.0f;
        s.sm->Body().water = 80.0f;
        s.stones->SetStoneNumber(1600);
        s.draw->DrawTenCards();
        s.Frames(12);
        const std::vector<SideNotice> notices = s.TakeNotices();
        if (c.notice) {
            // (A chill down to 8 degrees also sets off the body's own cold alarm after it.)
            ASSERT_FALSE(notices.empty());
            EXPECT_EQ(notices[0], (SideNotice{kHealthIconNo, c.notice, -1.0f}));
        } else {
            EXPECT_TRUE(notices.empty());
        }
        s.RunPass();
        EXPECT_NEAR(s.sm->PlayerHotness(), 18.0f + c.hotness, 1.0f);
        EXPECT_NEAR(s.sm->PlayerWater(), 80.0f + c.water, 0.6f);
        EXPECT_NEAR(s.sm->PlayerEnergy(), c.energy, 1.0f);
    }
}

TEST(DrawCardTen, TheBestCardIsTheFirstWithTheMostStars) {
    EXPECT_EQ(DrawCardManager::BestSlot({3, 5, 2, 5, 1}), 1);
    EXPECT_EQ(DrawCardManager::BestSlot({6, 6, 6}), 0);
    EXPECT_EQ(DrawCardManager::BestSlot({1, 2, 3, 3, 3}), 2);
    EXPECT_EQ(DrawCardManager::BestSlot({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}), 0);

    // In a real draw the large picture is that slot's card, by the stars on show.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SideScene s(seed);
        s.AddBoxAndDraw(MakeCards(10, 1, 1));
        s.Begin();
        s.stones->SetStoneNumber(1600);
        s.draw->DrawTenCards();
        s.Frames(12);
        std::vector<int> stars;
        for (auto* rt : s.draw->tenCardsRect) {
            stars.push_back(Stars(rt->node()->FindChild("CardStar")->GetComponent<engine::Label>()->text));
        }
        const auto best = static_cast<std::size_t>(DrawCardManager::BestSlot(stars));
        EXPECT_EQ(s.draw->OneCardImage->sprite, s.draw->LastTen()[best]->BackImage) << "seed " << seed;
    }
}

// The slide starts every named slot at its offset and eases them in; back during the
// slide snaps them home and keeps the panel; the next back closes it and gives natural
// time back as it was before the draw.
TEST(DrawCardTen, SlideStartsAtItsOffsetsAndBackSettlesThenCloses) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(3, 1, 1));
    s.draw->leftToRight = {1};
    s.draw->rightToLeft = {5};
    s.Begin();
    s.stones->SetStoneNumber(1600);
    s.draw->DrawTenCards();
    float x[10] = {};
    bool seenStart = false;
    for (int frame = 0; frame < 12 && !seenStart; ++frame) {
        s.Frames(1);
        if (s.draw->IsSliding()) {
            for (int i = 0; i < 10; ++i) x[i] = s.draw->tenCardsRect[static_cast<std::size_t>(i)]->anchoredPosition.x;
            seenStart = true;
        }
    }
    ASSERT_TRUE(seenStart);
    EXPECT_FLOAT_EQ(x[1], -1120.0f);
    EXPECT_FLOAT_EQ(x[0], 640.0f);
    EXPECT_FLOAT_EQ(x[5], 1120.0f);
    EXPECT_FLOAT_EQ(x[6], -640.0f);
    for (int i : {2, 3, 4, 7, 8, 9}) EXPECT_FLOAT_EQ(x[i], 0.0f) << i;
    EXPECT_TRUE(s.draw->TencardLayout->activeSelf());
    EXPECT_FALSE(s.draw->OneCardStarText->node->activeSelf());

    s.Frames(2);
    const float eased = s.draw->tenCardsRect[1]->anchoredPosition.x;
    EXPECT_GT(eased, -1120.0f);
    EXPECT_LT(eased, 0.0f);

    s.draw->BackToDrawCard();
    s.Frames(1);
    EXPECT_FALSE(s.draw->IsSliding());
    for (auto* rt : s.draw->tenCardsRect) EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(s.draw->IsResultShown());
    EXPECT_FALSE(s.sm->IsTimeNaturalPass());

    s.draw->BackToDrawCard();
    EXPECT_FALSE(s.draw->IsResultShown());
    EXPECT_TRUE(s.sm->IsTimeNaturalPass());
}

// The draw that completes the set starts the ending while every one of its ten cards is
// still recorded, and its body reaction does not start the frozen clock again.
TEST(DrawCardTen, CompletingTheSetMidDrawEndsTheGameAndKeepsEveryCard) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(1, 0, 0));
    s.Begin();
    s.stones->SetStoneNumber(1600);
    s.draw->DrawTenCards();
    EXPECT_TRUE(s.gameEnd->IsEnd);
    EXPECT_EQ(s.gameEnd->EndIndex, 3);
    EXPECT_EQ(s.box->characterList[0].amount, 10);
    s.Frames(12);
    EXPECT_EQ(s.draw->RevealCount(), 1);
    EXPECT_FALSE(s.sm->IsTimeAtPassing);
    s.draw->BackToDrawCard();
    s.draw->BackToDrawCard();
    EXPECT_FALSE(s.sm->IsTimeNaturalPass());
}

// A draw made while the landlord's chat plays: each holds the clock on its own, so the
// clock stands until both are over, whichever ends first, and then runs again.
TEST(DrawCardHold, ADrawDuringTheRentChatStandsTheClockUntilBothAreOver) {
    for (const bool chatEndsFirst : {true, false}) {
        SCOPED_TRACE(chatEndsFirst ? "the chat ends first" : "the result is closed first");
        SideScene s;
        s.AddBoxAndDraw(MakeCards(3, 1, 1));
        auto* rent = s.scene.CreateNode("Rent")->AddComponent<game::RentCollector>();
        rent->statusManager = s.sm;
        rent->state = &s.state;
        rent->checkTime = {12, 0};
        rent->appeartime = 2.0f;  // no bubbles: the chat opens and closes in four seconds
        s.Begin();
        s.sm->SetPlayerMoney(800.0f);
        s.sm->SetNowTime(game::ClockTime(7, 12, 1));
        ASSERT_TRUE(rent->Playing());
        s.stones->SetStoneNumber(160);
        s.draw->DrawOneCard();
        s.Frames(12);  // the flash is over and its result shown
        ASSERT_TRUE(s.draw->IsResultShown());
        EXPECT_EQ(s.sm->Clock().HeldNames(), (Names{"draw", "rentChat"}));
        ASSERT_TRUE(rent->Playing());
        if (chatEndsFirst) {
            s.Frames(30);
            EXPECT_FALSE(rent->Playing());
        } else {
            s.draw->BackToDrawCard();
        }
        EXPECT_FALSE(s.sm->IsTimeNaturalPass());
        if (chatEndsFirst) {
            s.draw->BackToDrawCard();
        } else {
            s.Frames(30);
            EXPECT_FALSE(rent->Playing());
        }
        EXPECT_TRUE(s.sm->Clock().HeldNames().empty());
        EXPECT_TRUE(s.sm->IsTimeNaturalPass());
        s.RunPass();  // the luck's racing heart, if any
        const int before = s.sm->NowTime().TransToMinutes();
        s.Frames(10);
        EXPECT_GT(s.sm->NowTime().TransToMinutes(), before);
    }
}
