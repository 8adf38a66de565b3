// The side game as a player meets it on the shipped content: the 星愿 app on the phone,
// its four panels, and what they do to the stones, the stamina, the clock and the
// background, in both layouts.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;

namespace {

constexpr const char* kPage = "Phone/Screen/Pages/SideGamePage/";

class Side : public world::World {
public:
    explicit Side(bool portrait, std::uint32_t seed = 1) : World(seed, portrait) {
        EXPECT_EQ(Tap("Phone/Screen/Apps/SideGameButton"), "");
        Run("frames 30");
    }

    // Opens a panel from its tile and lets it land.
    void Open(const std::string& tile) {
        EXPECT_EQ(Tap(std::string(kPage) + tile), "") << tile;
        Run("frames 30");
    }
    void Back(const std::string& panel) {
        EXPECT_EQ(Tap(std::string(kPage) + panel + "/BackButton"), "") << panel;
        Run("frames 30");
    }
    std::string TapIn(const std::string& path) { return Tap(std::string(kPage) + path); }

    int Stones() { return State()["stones"].get<int>(); }
};

class SideGame : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, SideGame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace

// A new game holds 3200 stones; the sign-in adds 160 once, the first top-up (once its
// question is answered yes) spends ¥6 of the life sim's money for 1600 and is gone; the monthly card raises nothing until the
// next sign-in.
TEST_P(SideGame, SignInAndTopUp) {
    Side game(GetParam());
    EXPECT_EQ(game.State()["page"], "SideGamePage");
    game.Open("StoneTile");
    json s = game.State();
    EXPECT_EQ(s["stones"], 3200);
    EXPECT_EQ(s["signedToday"], false);

    EXPECT_EQ(game.TapIn("StonePanel/SignInButton"), "");
    s = game.State();
    EXPECT_EQ(s["stones"], 3360);
    EXPECT_EQ(s["signedToday"], true);
    EXPECT_TRUE(game.Visible(std::string(kPage) + "StonePanel/SignInButton/Tick"));
    EXPECT_EQ(game.TapIn("StonePanel/SignInButton"), "");
    EXPECT_EQ(game.Stones(), 3360);
    EXPECT_EQ(game.LastPlain(), "今日已签到，每日5点整刷新！");

    // A top-up asks first; its yes pays.
    EXPECT_EQ(game.TapIn("StonePanel/Offers/Content/FirstCharge"), "");
    game.Run("frames 30");
    EXPECT_EQ(game.Stones(), 3360);
    EXPECT_EQ(game.TapIn("StonePanel/TopUpPanel/ConfirmButton"), "");
    game.Run("frames 30");
    s = game.State();
    EXPECT_EQ(s["stones"], 4960);
    EXPECT_FLOAT_EQ(world::Money(s), 194.0f);
    EXPECT_FLOAT_EQ(world::SpentToday(s, "星愿"), 6.0f);
    EXPECT_EQ(s["firstCharge"], false);
    EXPECT_NE(game.TapIn("StonePanel/Offers/Content/FirstCharge"), "");  // not interactable any more

    // ¥648 is far beyond a new game's wallet.
    EXPECT_EQ(game.TapIn("StonePanel/Offers/Content/BigCharge"), "");
    game.Run("frames 30");
    EXPECT_EQ(game.TapIn("StonePanel/TopUpPanel/ConfirmButton"), "");
    EXPECT_EQ(game.Stones(), 4960);
    EXPECT_EQ(game.LastPlain(), "您的余额不足，本次充值失败。");
}

// A quest runs its half hour of game time with the player busy, then pays its 80 stones;
// the tower's floor pays 0..300 and climbs to floor 2.
TEST_P(SideGame, AQuestToItsEndThenAFloorOfTheTower) {
    Side game(GetParam());
    game.Open("QuestTile");
    const int before = game.Stones();
    const json start = game.State();
    EXPECT_EQ(game.TapIn("QuestPanel/Quest_Daily/GoButton"), "");
    json s = game.State();
    EXPECT_EQ(s["busy"], true);
    EXPECT_NEAR(s["stamina"].get<float>(), 140.0f, 0.5f);
    s = game.Finish();
    game.Run("frames 2");
    s = game.State();
    EXPECT_EQ(s["stones"], before + 80);
    EXPECT_GE(world::Now(s) - world::Now(start), 30);
    EXPECT_TRUE(game.Visible(std::string(kPage) + "QuestPanel/Quest_Daily/GoButton"));

    EXPECT_EQ(game.TapIn("QuestPanel/Tower/GoButton"), "");
    EXPECT_EQ(game.TapIn("QuestPanel/Quest_Material/GoButton"), "");
    EXPECT_EQ(game.LastPlain(), "主人，当前忙，请等待其他活动完成...");
    game.Finish();
    game.Run("frames 2");
    s = game.State();
    EXPECT_EQ(s["layer"], 2);
    EXPECT_GE(s["stones"].get<int>(), before + 80);
    EXPECT_LE(s["stones"].get<int>(), before + 80 + 300);
    const json tree = game.Run(std::string("tree ") + kPage + "QuestPanel/Tower/Caption");
    EXPECT_EQ(tree["tree"]["text"], "无尽深渊2层");
}

// Ten draws from a new game's stones: the clock holds from the draw until the result is
// closed, ten copies are owned, the first back settles the slide and the second closes the
// panel and lets the clock run again. While a panel is open the quit button is inert.
TEST_P(SideGame, DrawTenAndCloseTheResult) {
    Side game(GetParam(), 5);
    game.Open("DrawTile");
    EXPECT_EQ(game.Tap("Phone/Screen/QuitButton"), "");
    game.Run("frames 30");
    // The panel kept the page open.
    EXPECT_TRUE(game.Visible(std::string(kPage) + "DrawPanel/DrawTenButton"));
    EXPECT_EQ(game.State()["sideGame"]["panels"], json::array({"DrawPanel"}));

    EXPECT_EQ(game.TapIn("DrawPanel/DrawTenButton"), "");
    json s = game.State();
    EXPECT_EQ(s["stones"], 1600);
    EXPECT_EQ(s["naturalPass"], false);
    int owned = 0;
    for (const auto& c : s["collection"]) owned += c["amount"].get<int>();
    EXPECT_EQ(owned, 10);
    EXPECT_TRUE(game.Heard("NormalDraw") || game.Heard("EpicDraw"));

    game.Run("frames 70");  // the flash is over, the cards are still sliding in
    s = game.State();
    EXPECT_EQ(s["sideGame"]["result"], true);
    EXPECT_EQ(s["sideGame"]["sliding"], true);
    EXPECT_EQ(game.TapIn("DrawPanel/Result/BackButton"), "");  // settles the slide
    s = game.State();
    EXPECT_EQ(s["sideGame"]["result"], true);
    game.Finish();  // any busy minutes of the body's reaction
    const int held = world::Now(game.State());
    game.Run("frames 30");
    EXPECT_EQ(world::Now(game.State()), held) << "the clock ran while the result was open";
    EXPECT_EQ(game.TapIn("DrawPanel/Result/BackButton"), "");
    s = game.State();
    EXPECT_EQ(s["naturalPass"], true);
    EXPECT_EQ(s["sideGame"]["result"], false);
    game.Run("seconds 2");
    EXPECT_GT(world::Now(game.State()), held);

    game.Back("DrawPanel");
    EXPECT_EQ(game.Tap("Phone/Screen/QuitButton"), "");
    game.Run("frames 30");
    EXPECT_TRUE(game.State()["page"].is_null());
}

// Every new card takes the background at once; choosing an entry in the box brings an
// earlier one back, behind the game (and on an upright phone as its wallpaper).
TEST_P(SideGame, ABackgroundChosenInTheBoxShowsBehindTheGame) {
    Side game(GetParam(), 9);
    game.Open("DrawTile");
    EXPECT_EQ(game.TapIn("DrawPanel/DrawOneButton"), "");
    game.Run("frames 20");
    EXPECT_EQ(game.TapIn("DrawPanel/Flash"), "");  // skip the rest of the flash
    game.Finish();
    EXPECT_EQ(game.TapIn("DrawPanel/Result/BackButton"), "");
    EXPECT_EQ(game.TapIn("DrawPanel/DrawOneButton"), "");
    game.Run("frames 80");
    game.Finish();
    EXPECT_EQ(game.TapIn("DrawPanel/Result/BackButton"), "");
    game.Back("DrawPanel");

    json s = game.State();
    std::vector<int> owned;
    for (const auto& c : s["collection"]) {
        if (c["amount"].get<int>() > 0) owned.push_back(c["id"].get<int>());
    }
    ASSERT_FALSE(owned.empty());
    const int chosen = owned.front();

    game.Open("BoxTile");
    EXPECT_EQ(game.TapIn("BoxPanel/Scroll/Box/Character" + std::to_string(chosen)), "");
    s = game.State();
    EXPECT_EQ(s["backImageId"], chosen);
    const std::string picture = game.Run("tree Background/Card")["tree"]["sprite"].get<std::string>();
    EXPECT_EQ(picture.rfind("card_", 0), 0u);
    EXPECT_NE(picture.find("_large"), std::string::npos);
    EXPECT_TRUE(game.Active("Background/Card"));
    if (GetParam()) {
        EXPECT_TRUE(game.Active("Phone/Screen/Wallpaper"));
        EXPECT_EQ(game.Run("tree Phone/Screen/Wallpaper/Card")["tree"]["sprite"], picture);
    } else {
        EXPECT_FALSE(game.Active("Phone/Screen/Wallpaper"));
    }
}
