#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/DataFiles.h"
#include "game/possessions/ItemsContent.h"
#include "game/world/ActionsContent.h"
#include "game/world/MapContent.h"

using game::ItemsContent;

namespace {

// Counts the characters of a UTF-8 string by skipping continuation bytes, whose top two bits are
// 10. For "出a" the bytes are one lead, two continuations and one ASCII byte, so the result is 2
// where size() gives 4.
int CodePoints(const std::string& s) {
    int n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

// The shipped catalogue holds what the month is balanced on.
TEST(ItemsContent, TheShippedCatalogueLoadsCleanAndKeepsItsShape) {
    std::vector<std::string> problems;
    const ItemsContent c = ItemsContent::Load(engine::DataFiles::Folder("content"), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();

    ASSERT_GE(c.items.size(), 8u);
    const game::DurableItemData* ac = c.FindItem(7);
    ASSERT_NE(ac, nullptr);
    EXPECT_NEAR(ac->price, 2999.0f, 100.0f);
    EXPECT_FALSE(ac->market.resellable);
    std::set<std::string> names;
    for (const auto& d : c.items) {
        SCOPED_TRACE(d.name);
        EXPECT_FALSE(d.sprite.empty());
        EXPECT_TRUE(names.insert(d.name).second);
        EXPECT_EQ(d.type, game::ItemType::unpossessed);
        if (d.id == 7) continue;
        // Everything else resells at roughly 40–70 % of the shop price within 4–24 hours.
        ASSERT_TRUE(d.market.resellable);
        EXPECT_GE(d.market.lowPrice, 0.35f * d.price);
        EXPECT_LE(d.market.highPrice, 0.72f * d.price);
        EXPECT_GE(d.market.standardSellHours, 4);
        EXPECT_LE(d.market.standardSellHours, 24);
        EXPECT_GE(d.market.tags.size(), 3u);
        EXPECT_LE(d.market.tags.size(), 5u);
    }
    EXPECT_EQ(c.generalTags, (std::vector<std::string>{"九成新", "急出", "自提", "可小刀", "包邮", "无瑕疵"}));

    // The fan and the air cooler step the home up, the cooler above the fan.
    ASSERT_GE(c.homeLevels.size(), 3u);
    EXPECT_EQ(c.homeLevels[0].itemId, -1);
    int fanLevel = -1, coolerLevel = -1;
    for (std::size_t i = 0; i < c.homeLevels.size(); ++i) {
        if (c.homeLevels[i].itemId == 0) fanLevel = static_cast<int>(i);
        if (c.homeLevels[i].itemId == 1) coolerLevel = static_cast<int>(i);
    }
    ASSERT_GT(fanLevel, 0);
    EXPECT_GT(coolerLevel, fanLevel);
    EXPECT_LT(c.homeLevels[static_cast<std::size_t>(coolerLevel)].max, c.homeLevels[static_cast<std::size_t>(fanLevel)].max);

    // Deliveries: cold drinks that cool, meals that give energy, drinks with 喝.
    ASSERT_GE(c.foods.size(), 8u);
    int drinks = 0, cooling = 0, meals = 0;
    for (const auto& f : c.foods) {
        EXPECT_LT(f.change.Money, 0.0f) << f.name;  // an order costs its price
        EXPECT_GT(f.minutes, 0) << f.name;
        drinks += f.verb == "喝";
        cooling += f.change.Hotness < 0.0f;
        meals += f.change.Energy >= 30.0f;
    }
    EXPECT_GE(drinks, 3);
    EXPECT_GE(cooling, 3);
    EXPECT_GE(meals, 3);

    // The landlord's two chats, four to six bubbles each.
    EXPECT_GE(c.rent.paid.size(), 4u);
    EXPECT_LE(c.rent.paid.size(), 6u);
    EXPECT_GE(c.rent.cantPay.size(), 4u);
    EXPECT_LE(c.rent.cantPay.size(), 6u);
    for (const auto& line : c.rent.paid) EXPECT_LE(CodePoints(line), 30) << line;
    EXPECT_EQ(c.rent.checkTime.hours, 12);
}

// The cards the shower head and the rice cooker unlock are named by the items, and they
// are cards of the shipped actions that start locked.
TEST(ItemsContent, TheItemsNameTheLockedHomeCardsTheyUnlock) {
    std::vector<std::string> problems;
    const ItemsContent c = ItemsContent::Load(engine::DataFiles::Folder("content"), problems);
    const std::string folder = engine::DataFiles::Folder("content");
    const game::MapContent city = game::MapContent::Load(folder, problems);
    // The actions are loaded against the city, so the map has to be loaded first.
    const game::ActionsContent actions = game::ActionsContent::Load(folder, problems, city);
    int unlocking = 0;
    for (const auto& d : c.items) {
        if (d.action.empty()) continue;
        ++unlocking;
        // A negative index means that no action has this key, and the ASSERT stops the test before
        // the index reaches the vector.
        const int index = actions.IndexOf(d.action);
        ASSERT_GE(index, 0) << d.action;
        EXPECT_TRUE(actions.actions[static_cast<std::size_t>(index)].locked) << d.action;
    }
    EXPECT_GE(unlocking, 2);
    EXPECT_GE(actions.IndexOf(c.sleepAction), 0);
}

// Bad entries are left out or fall back, each with one line naming the file and entry.
TEST(ItemsContent, BadEntriesAreReportedAndLeftOutOrFallBack) {
    // The two counts are the entries left after parsing, which tells a dropped entry from one that
    // was kept with a fallback.
    struct Case {
        const char* json;
        const char* problem;  // part of the one line expected
        std::size_t items;
        std::size_t foods;
    };
    // An id used twice keeps the first entry, and a bad id, key or price drops the entry. A
    // reversed market range or excessive minutes is reported but the entry stays, hence the counts
    // of 1. A home level naming an unknown item leaves the items alone.
    const std::vector<Case> cases = {
        {R"({"items":[{"id":1,"key":"A","name":"甲","price":10},{"id":1,"key":"B","name":"乙","price":5}],"foods":[]})",
         "items[1]: id 1 is used twice", 1, 0},
        {R"({"items":[{"id":"x","key":"A","name":"甲","price":10}],"foods":[]})", "items[0]: \"id\" must be", 0, 0},
        {R"({"items":[{"id":2,"key":"A b","name":"甲","price":10}],"foods":[]})", "items[0]: \"key\" must be", 0, 0},
        {R"({"items":[{"id":2,"key":"A","name":"甲","price":-3}],"foods":[]})", "items[0]: \"price\" must be", 0, 0},
        {R"({"items":[{"id":2,"key":"A","name":"甲","price":9,"market":{"low":8,"high":2}}],"foods":[]})",
         "items[0]: market \"low\" is above \"high\"", 1, 0},
        {R"({"items":[],"foods":[{"key":"N","name":"面","price":"cheap"}]})", "foods[0]: \"price\" must be", 0, 0},
        {R"({"items":[],"foods":[{"key":"N","name":"面","price":6,"minutes":99999}]})", "foods[0]: minutes", 0, 1},
        {R"({"items":[{"id":2,"key":"A","name":"甲","price":9}],"foods":[],"home":{"levels":[{"item":-1},{"item":5}]}})",
         "home.levels[1]: item 5 is not an item of this file", 1, 0},
        {R"({"items":7,"foods":[]})", "items: not a list", 0, 0},
        {R"(not json)", "items.json: ", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        const ItemsContent content = ItemsContent::Parse(c.json, "items.json", problems);
        ASSERT_FALSE(problems.empty());
        bool found = false;
        for (const auto& p : problems) {
            // rfind with position 0 can match only at the start, so this is a prefix test: every
            // line must begin with the file name given to Parse.
            EXPECT_EQ(p.rfind("items.json: ", 0), 0u) << p;
            found = found || p.find(c.problem) != std::string::npos;
        }
        EXPECT_TRUE(found) << problems.front();
        EXPECT_EQ(content.items.size(), c.items);
        EXPECT_EQ(content.foods.size(), c.foods);
    }
    // A swapped range is put right, not dropped.
    std::vector<std::string> problems;
    const ItemsContent swapped = ItemsContent::Parse(
        R"({"items":[{"id":2,"key":"A","name":"甲","price":9,"market":{"low":8,"high":2}}],"foods":[]})", "items.json",
        problems);
    // The input has low 8 and high 2; both numbers are kept and exchange places.
    EXPECT_FLOAT_EQ(swapped.items[0].market.lowPrice, 2.0f);
    EXPECT_FLOAT_EQ(swapped.items[0].market.highPrice, 8.0f);
}
