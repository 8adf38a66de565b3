#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "game/sidegame/CardBox.h"
#include "tests/game/sidegame/SideGameFixture.h"

using game::CardType;
using game::Character;
using game_test::MakeCards;
using game_test::SideScene;

// 20,000 seeded draws from pools of very different sizes: each rarity's share stays within
// four standard deviations of 2 %, 8 % and 90 %, and within a rarity every card is about
// as likely as the others.
TEST(CardBoxDraw, RarityOddsHoldWhateverThePoolSizes) {
    SideScene s(20240623);
    s.AddBoxAndDraw(MakeCards(9, 1, 3));
    s.Begin();
    constexpr int kDraws = 20000;
    int byType[3] = {};
    std::vector<int> byCard(13, 0);
    for (int i = 0; i < kDraws; ++i) {
        const Character* c = s.box->GetRandomCard();
        ASSERT_NE(c, nullptr);
        ++byType[static_cast<int>(c->type)];
        ++byCard[static_cast<std::size_t>(c->id)];
    }
    const double p[3] = {0.90, 0.08, 0.02};
    for (int t = 0; t < 3; ++t) {
        const double sigma = std::sqrt(kDraws * p[t] * (1 - p[t]));
        EXPECT_NEAR(byType[t], kDraws * p[t], 4 * sigma) << "rarity " << t;
    }
    for (int id = 0; id < 9; ++id) {
        const double mean = kDraws * 0.90 / 9, sigma = std::sqrt(mean * (1 - 0.1));
        EXPECT_NEAR(byCard[static_cast<std::size_t>(id)], mean, 4 * sigma) << "card " << id;
    }
    EXPECT_EQ(s.box->Pool(CardType::ssr), (std::vector<int>{10, 11, 12}));
    // Drawing owns nothing by itself.
    EXPECT_EQ(s.box->OwnedCount(), 0);
}

TEST(CardBoxCopies, FirstCopyMakesOneEntryAndTakesTheBackground) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(3, 1, 1));
    s.Begin();
    EXPECT_EQ(s.background->sprite, "sky");
    Character& card = s.box->characterList[2];
    s.box->IncreaseCharacterAmount(card);
    ASSERT_NE(card.characterObject, nullptr);
    EXPECT_EQ(card.characterObject->name, "Character2");
    EXPECT_EQ(card.characterObject->parent(), s.box->node);
    EXPECT_EQ(card.characterObject->GetComponent<engine::Image>()->sprite, "N2_icon");
    EXPECT_EQ(s.background->sprite, "N2_large");
    EXPECT_EQ(s.progress.backImageId, 2);
    EXPECT_EQ(s.box->node->children().size(), 1u);

    s.box->IncreaseCharacterAmount(s.box->characterList[0]);
    EXPECT_EQ(s.background->sprite, "N0_large");
    s.box->IncreaseCharacterAmount(card);
    EXPECT_EQ(card.amount, 2);
    EXPECT_EQ(s.box->node->children().size(), 2u);
    EXPECT_EQ(s.background->sprite, "N0_large");  // a duplicate changes nothing visible
}

// Turning an entry's toggle on chooses its card; turning it off chooses nothing.
TEST(CardBoxCopies, TogglesChooseTheBackground) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(3, 1, 1));
    s.Begin();
    s.box->IncreaseCharacterAmount(s.box->characterList[1]);
    s.box->IncreaseCharacterAmount(s.box->characterList[3]);
    auto* first = s.box->characterList[1].characterObject->GetComponent<engine::Toggle>();
    auto* second = s.box->characterList[3].characterObject->GetComponent<engine::Toggle>();
    EXPECT_TRUE(second->isOn());  // the newest card is the background and its entry shows it
    first->SetIsOn(true);
    EXPECT_EQ(s.progress.backImageId, 1);
    EXPECT_EQ(s.background->sprite, "N1_large");
    EXPECT_FALSE(second->isOn());
    first->SetIsOn(false);
    EXPECT_EQ(s.progress.backImageId, 1);
    EXPECT_EQ(s.background->sprite, "N1_large");
}

// The last missing card starts the collection ending once; later copies in the same scene
// do not start it again.
TEST(CardBoxEnding, CompletingTheSetStartsEndingThreeOnce) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(2, 1, 1));
    s.Begin();
    for (int id = 0; id < 3; ++id) s.box->IncreaseCharacterAmount(s.box->characterList[static_cast<std::size_t>(id)]);
    s.box->IncreaseCharacterAmount(s.box->characterList[0]);
    EXPECT_FALSE(s.gameEnd->IsEnd);
    s.box->IncreaseCharacterAmount(s.box->characterList[3]);
    EXPECT_TRUE(s.gameEnd->IsEnd);
    EXPECT_EQ(s.gameEnd->EndIndex, 3);
    EXPECT_FALSE(s.sm->IsTimeNaturalPass());

    // A second ending asked for later would show; the box does not ask for one.
    s.gameEnd->IsEnd = false;
    s.gameEnd->EndIndex = -1;
    s.box->IncreaseCharacterAmount(s.box->characterList[3]);
    s.box->IncreaseCharacterAmount(s.box->characterList[1]);
    EXPECT_FALSE(s.gameEnd->IsEnd);
}

// A restore brings back the copies (as far as the saved list reaches), an entry for each
// owned card, the chosen background, and the same pools as a new game.
TEST(CardBoxRestore, BringsBackCopiesEntriesAndTheBackground) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(3, 1, 1));
    std::vector<Character> saved = MakeCards(3, 1, 0);  // shorter than the scene's list
    saved[0].amount = 2;
    saved[3].amount = 1;
    saved[1].amount = -4;  // a broken record owns nothing
    s.box->Restore(saved, 3);
    s.Begin();
    EXPECT_EQ(s.box->characterList[0].amount, 2);
    EXPECT_EQ(s.box->characterList[1].amount, 0);
    EXPECT_EQ(s.box->characterList[3].amount, 1);
    EXPECT_EQ(s.box->characterList[4].amount, 0);
    EXPECT_EQ(s.box->node->children().size(), 2u);
    EXPECT_EQ(s.box->node->children()[0]->name, "Character0");
    EXPECT_EQ(s.box->node->children()[1]->name, "Character3");
    EXPECT_EQ(s.background->sprite, "R0_large");
    EXPECT_EQ(s.box->Pool(CardType::normal), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.box->Pool(CardType::rare), (std::vector<int>{3}));
    EXPECT_EQ(s.box->Pool(CardType::ssr), (std::vector<int>{4}));
}

// A save from before any card was owned says card 0; the background stays the game's own
// rather than showing a card the player has never drawn.
TEST(CardBoxRestore, ANeverOwnedChoiceKeepsTheScenesBackground) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(3, 1, 1));
    s.box->Restore(MakeCards(3, 1, 1), 0);
    s.Begin();
    EXPECT_EQ(s.background->sprite, "sky");
    EXPECT_EQ(s.box->node->children().size(), 0u);
}

// Each copy tells its listeners which card came and how many of it are owned now, once the
// progress counts it; the progress holds a count for every card of the list.
TEST(CardBoxCopies, EachCopyCarriesItsCardAndTheCopiesOwned) {
    SideScene s;
    s.AddBoxAndDraw(MakeCards(3, 1, 1));
    s.Begin();
    EXPECT_EQ(s.progress.cardAmounts, (std::vector<int>{0, 0, 0, 0, 0}));
    std::vector<std::pair<int, int>> heard;
    s.box->CardCollectedEvent.Add([&](game::CardCollected c) {
        EXPECT_EQ(s.progress.cardAmounts[static_cast<std::size_t>(c.id)], c.amount);
        heard.emplace_back(c.id, c.amount);
    });
    s.box->IncreaseCharacterAmount(s.box->characterList[3]);
    s.box->IncreaseCharacterAmount(s.box->characterList[0]);
    s.box->IncreaseCharacterAmount(s.box->characterList[3]);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{3, 1}, {0, 1}, {3, 2}}));
    EXPECT_EQ(s.progress.cardAmounts, (std::vector<int>{1, 0, 0, 2, 0}));
    EXPECT_EQ(s.progress.backImageId, 0);
}
