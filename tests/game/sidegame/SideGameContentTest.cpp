/*
 * Checks how SideGameContent turns JSON text into the side game's data, on three kinds of input:
 * the shipped file, a text with faulty entries, and text that is not JSON. Load and Parse both
 * return usable content and append their complaints to the problems list the caller passes in. So
 * each test looks at two results, what was kept and what was reported. The shipped file is also
 * checked against the sprite atlas.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataFiles.h"
#include "game/sidegame/SideGameContent.h"

using game::CardType;
using game::SideGameContent;

namespace {

// Looks for the piece anywhere inside a line, so an expectation may leave out the file name in
// front. An empty list gives false.
bool Mentions(const std::vector<std::string>& problems, const std::string& piece) {
    for (const std::string& p : problems) {
        if (p.find(piece) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// The shipped file: read without a complaint, with the card set, the quests and the
// tower the game is balanced for, and every picture it names in the sprite atlas.
TEST(SideGameContent, ShippedContentIsCompleteAndItsPicturesExist) {
    std::vector<std::string> problems;
    const SideGameContent c = SideGameContent::Load(engine::DataFiles::Folder("content"), problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_GE(c.cards.size(), 12u);
    int byType[3] = {};
    for (std::size_t i = 0; i < c.cards.size(); ++i) {
        // A card's id is its position in the list, so an id can serve directly as an index.
        EXPECT_EQ(c.cards[i].id, static_cast<int>(i));
        EXPECT_FALSE(c.cards[i].name.empty());
        ++byType[static_cast<int>(c.cards[i].type)];
    }
    EXPECT_GT(byType[0], 0);
    EXPECT_GT(byType[1], 0);
    EXPECT_GT(byType[2], 0);
    ASSERT_GE(c.quests.size(), 3u);
    // Sets drop duplicates, so a set as large as the quest list means that no two quests share a
    // cost, a length or a reward.
    std::set<int> costs, lengths, rewards;
    for (const auto& q : c.quests) {
        costs.insert(q.costStrength);
        lengths.insert(q.CostTime.TransToMinutes());
        rewards.insert(q.stoneReceive);
    }
    EXPECT_EQ(costs.size(), c.quests.size());
    EXPECT_EQ(lengths.size(), c.quests.size());
    EXPECT_EQ(rewards.size(), c.quests.size());
    EXPECT_EQ(c.SignInReSetTime.hours, 5);

    std::ifstream atlas(engine::DataFiles::Folder("assets") + "/sprites/atlas.json");
    ASSERT_TRUE(atlas.good());
    // Copied out by value, because the parsed document is a temporary that ends with this
    // statement. Without a "sprites" key the copy is null, contains() is then false, and the cards
    // are reported one by one.
    const nlohmann::json sprites = nlohmann::json::parse(atlas)["sprites"];
    for (const auto& card : c.cards) {
        EXPECT_TRUE(sprites.contains(card.icon)) << card.icon;
        EXPECT_TRUE(sprites.contains(card.BackImage)) << card.BackImage;
    }
}

// Bad entries are left out with a line naming the file and the entry; what is left
// still plays.
TEST(SideGameContent, BadEntriesAreNamedAndLeftOut) {
    const char* text = R"({
      "stamina": { "MaxStrengthValue": 100, "start": 150, "IncreasePerHour": 5 },
      "quests": [
        { "id": "A", "name": "甲", "CostTime": { "hours": 0, "minutes": 30 }, "costStrength": 20, "stoneReceive": 60 },
        { "id": "A", "name": "重", "CostTime": { "hours": 1, "minutes": 0 }, "costStrength": 20, "stoneReceive": 60 },
        { "id": "Zero", "CostTime": { "hours": 0, "minutes": 0 }, "costStrength": 20, "stoneReceive": 60 },
        { "id": "Dear", "CostTime": { "hours": 1, "minutes": 0 }, "costStrength": 101, "stoneReceive": 60 }
      ],
      "draw": { "leftToRight": [0, 3, 10], "rightToLeft": [9, 2] },
      "cards": [
        { "card": "cat", "name": "猫", "rarity": "normal" },
        { "card": "cat", "name": "又一只猫", "rarity": "normal" },
        { "card": "hero", "name": "英雄", "rarity": "legend" },
        { "name": "无名" }
      ]
    })";
    std::vector<std::string> problems;
    const SideGameContent c = SideGameContent::Parse(text, "sidegame.json", problems);
    // The start of 150 is cut to the cap of 100, not dropped.
    EXPECT_FLOAT_EQ(c.startStrength, 100.0f);
    ASSERT_EQ(c.quests.size(), 1u);
    EXPECT_EQ(c.quests[0].id, "A");
    // 0 and 10 lie outside 1..9, so of the three numbers only 3 stays.
    EXPECT_EQ(c.leftToRight, std::vector<int>{3});
    EXPECT_EQ(c.rightToLeft, std::vector<int>{2});
    // The second cat and the nameless card go. The hero stays although its rarity is unknown, and
    // counts as normal.
    ASSERT_EQ(c.cards.size(), 2u);
    EXPECT_EQ(c.cards[1].type, CardType::normal);
    // Ids are given after the dropping: the hero is cards[2] in the text but gets id 1.
    EXPECT_EQ(c.cards[1].id, 1);
    // Messages count positions in the text, not in the kept list, so an author can find the entry.
    EXPECT_TRUE(Mentions(problems, "sidegame.json: quests[1] \"A\": the id is already used"));
    EXPECT_TRUE(Mentions(problems, "quests[2] \"Zero\": CostTime must be at least one minute"));
    EXPECT_TRUE(Mentions(problems, "quests[3] \"Dear\": costStrength is above the stamina cap"));
    EXPECT_TRUE(Mentions(problems, "draw.leftToRight[0]: must lie in 1..9"));
    EXPECT_TRUE(Mentions(problems, "draw.rightToLeft[0]: must lie in 0..8"));
    EXPECT_TRUE(Mentions(problems, "cards[1] \"cat\": the card is already in the list"));
    EXPECT_TRUE(Mentions(problems, "cards[2] \"hero\": rarity \"legend\" is none of normal, rare, ssr"));
    EXPECT_TRUE(Mentions(problems, "cards[3]: has no card picture name"));
    EXPECT_TRUE(Mentions(problems, "cards: no rare card"));
    EXPECT_TRUE(Mentions(problems, "stamina.start is above MaxStrengthValue"));
}

TEST(SideGameContent, TextThatIsNotJsonFallsBackToAPlayableSet) {
    std::vector<std::string> problems;
    const SideGameContent c = SideGameContent::Parse("{ not json", "sidegame.json", problems);
    // Exactly one line: the parse error is not followed by complaints about the cards and quests
    // it leaves absent.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("sidegame.json: "), std::string::npos);
    EXPECT_EQ(c.cards.size(), 3u);
    EXPECT_EQ(c.quests.size(), 1u);
    EXPECT_EQ(c.startStone, 3200);
}
