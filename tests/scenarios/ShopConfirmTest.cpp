// The shop's confirmation panel in the shipped game: it asks about the entry tapped, a
// "no" leaves everything as it was, and a "yes" pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenarios/PossessScenario.h"

using nlohmann::json;
using namespace possess;

namespace {

// Reads a node's text through the "tree" command. A failed lookup is recorded with its path but
// doesn't stop the test: the caller gets an empty string, and the reply's "tree" part is never
// read.
std::string Text(Player& p, const std::string& path) {
    const json r = p.Run("tree " + path);
    EXPECT_TRUE(r["ok"].get<bool>()) << path;
    return r["ok"].get<bool>() ? r["tree"]["text"].get<std::string>() : std::string();
}

}  // namespace

class ShopConfirm : public ::testing::TestWithParam<bool> {};

TEST_P(ShopConfirm, AsksAboutTheTappedEntryAndANoChangesNothing) {
    struct Case {
        const char* tab;
        const char* entry;
        const char* question;
        const char* time;
    };
    const std::vector<Case> cases = {
        {"GoodsTab", "Goods/Content/Item_Fan", "要购买电风扇吗？", "40分"},
        {"FoodTab", "Food/Content/Food_Cola", "要购买冰可乐吗？", "25分"},
    };
    Player p(1, GetParam());
    // Taken before the shop opens, this is the baseline for both cancelled entries and for the
    // price check at the end.
    const json fresh = p.State();
    ASSERT_EQ(p.OpenApp("ShopButton"), "");
    const std::string panel = std::string(kShop) + "SelectPanel/";
    for (const Case& c : cases) {
        // Both entries go through the same checks, so a failure message needs the entry's path to
        // tell them apart.
        SCOPED_TRACE(c.entry);
        ASSERT_EQ(p.TapThrough(std::string(kShop) + c.tab), "");
        ASSERT_EQ(p.TapThrough(std::string(kShop) + c.entry), "");
        p.Settle();
        p.State();  // gathers the sounds
        EXPECT_EQ(Text(p, panel + "Question"), c.question);
        EXPECT_EQ(Text(p, panel + "Time"), c.time);
        EXPECT_EQ(Text(p, panel + "ConfirmButton/Label"), "购买");
        EXPECT_EQ(Text(p, panel + "CancelButton/Label"), "取消");
        EXPECT_TRUE(p.Heard("EnterB"));

        // Drops what opening the panel gathered, so a "Quit" heard below must come from the cancel
        // tap.
        p.sounds.clear();
        ASSERT_EQ(p.TapThrough(panel + "CancelButton"), "");
        p.Settle();
        const json after = p.State();
        EXPECT_TRUE(p.Heard("Quit"));
        EXPECT_FALSE(p.Visible(panel + "ConfirmButton"));
        EXPECT_FLOAT_EQ(world::Money(after), world::Money(fresh));
        EXPECT_FALSE(after["busy"].get<bool>());
        EXPECT_EQ(ItemState(after, 0), ItemState(fresh, 0));
    }

    // The same panel says yes for the fan: paid, and on its way.
    ASSERT_EQ(p.TapThrough(std::string(kShop) + "GoodsTab"), "");
    ASSERT_EQ(p.TapThrough(std::string(kShop) + "Goods/Content/Item_Fan"), "");
    const json bought = p.ConfirmShop();
    // Measured from the baseline, not from just before the purchase, so the difference is 129 only
    // if the two cancelled entries cost nothing.
    EXPECT_FLOAT_EQ(world::Money(bought), world::Money(fresh) - 129.0f);
    EXPECT_TRUE(bought["busy"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShopConfirm, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Ends the test's name, as in
                             // Layouts/ShopConfirm.AsksAboutTheTappedEntryAndANoChangesNothing/Portrait
                             // for true. Each value needs its own suffix, since names within the
                             // suite must be unique.
                             return info.param ? "Portrait" : "Landscape";
                         });
