// The side game's top-ups in the real scene: a tap on an offer only asks "要购买…吗？" with
// its price and what it gives; the yes pays with the life sim's money and adds the stones, the no
// (or the stone panel closing under the question) leaves the purse and the stones alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/DefaultStore.h"
#include "game/persistence/SaveData.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

constexpr const char* kPage = "Phone/Screen/Pages/SideGamePage/";
constexpr const char* kOffers = "Phone/Screen/Pages/SideGamePage/StonePanel/Offers/Content/";
constexpr const char* kAsk = "Phone/Screen/Pages/SideGamePage/StonePanel/TopUpPanel/";

// A morning at home with ¥1000, both one-time offers still there and today's sign-in to come:
// enough for every top-up once (6 + 30 + 68 + 198 + 648 = 950).
game::SaveData RichRecord() {
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    r.statues = {1000.0f, 30.0f, 70.0f, 65.0f};
    r._cTime = game::ClockTime(0, 9, 0);
    r.NextForceSleepTime = game::ClockTime(1, 2, 0);
    r.weatherList.assign(35, game::WeatherType::cloudy);
    r.nowPointIndex = HomeIndex();
    r._stoneNumber = 500;
    r.IsSignToday = false;
    r.IsMonthCard = false;
    r.IsFirstCharge = true;
    r.layer = 1;
    r.strengthValue = 160.0f;
    return r;
}

class TopUps : public World {
public:
    TopUps(bool portrait, ScenarioStart start) : World(3, portrait, std::move(start)) {
        EXPECT_EQ(Tap("Phone/Screen/Apps/SideGameButton"), "");
        Run("frames 30");
        EXPECT_EQ(Tap(std::string(kPage) + "StoneTile"), "");
        Run("frames 30");
    }

    // Taps the offer and lets the question land.
    void Ask(const std::string& offer) {
        EXPECT_EQ(Tap(kOffers + offer), "") << offer;
        Run("frames 30");
    }
    // Answers the question and lets the panel go.
    void Answer(bool yes) {
        EXPECT_EQ(Tap(std::string(kAsk) + (yes ? "ConfirmButton" : "CancelButton")), "");
        Run("frames 30");
    }
    std::string Text(const std::string& path) {
        const json r = Run("tree " + path);
        EXPECT_TRUE(r["ok"].get<bool>()) << path;
        return r["ok"].get<bool>() ? r["tree"]["text"].get<std::string>() : std::string();
    }
    json Asked() { return State()["sideGame"]["topUp"]; }
};

class SideGameTopUp : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, SideGameTopUp, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace

// Every kind of top-up, in one rich game: asked and cancelled, nothing moves; asked again
// and confirmed, the money goes down by the price and the stones up by what it gives.
// The one-time offers are gone after their yes, and the month card's sign-in then gives
// the 250 its question promised.
TEST_P(SideGameTopUp, EachKindAsksFirstAndPaysOnlyOnTheYes) {
    struct Case {
        const char* offer;
        float money;
        int stones;
        const char* question;
        const char* price;
        const char* gives;
    };
    const std::vector<Case> cases = {
        {"FirstCharge", 6, 1600, "要购买首充特惠吗？", "￥6", "获得1600宝石（限购1次）"},
        {"MonthCard", 30, 300, "要购买月卡吗？", "￥30", "获得300宝石\n此后每日签到得250宝石"},
        {"LittleCharge", 68, 800, "要购买一小袋宝石吗？", "￥68", "获得800宝石"},
        {"MiddleCharge", 198, 2400, "要购买一箱宝石吗？", "￥198", "获得2400宝石"},
        {"BigCharge", 648, 10000, "要购买一仓库宝石吗？", "￥648", "获得10000宝石"},
    };
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.store->SetString("AutoSave", RichRecord().ToJson()));
    }
    TopUps game(GetParam(), {dir, true});
    json before = game.State();
    ASSERT_FLOAT_EQ(Money(before), 1000.0f);
    EXPECT_TRUE(game.Asked().is_null());
    float spent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        game.sounds.clear();
        game.Ask(c.offer);
        EXPECT_EQ(game.Asked(), c.offer);
        EXPECT_TRUE(game.Heard("EnterB"));
        EXPECT_TRUE(game.Visible(std::string(kAsk) + "ConfirmButton"));
        EXPECT_EQ(game.Text(std::string(kAsk) + "Question"), c.question);
        EXPECT_EQ(game.Text(std::string(kAsk) + "Price"), c.price);
        EXPECT_EQ(game.Text(std::string(kAsk) + "Gives"), c.gives);
        EXPECT_EQ(game.Text(std::string(kAsk) + "ConfirmButton/Label"), "充值");
        EXPECT_EQ(game.Text(std::string(kAsk) + "CancelButton/Label"), "取消");
        json s = game.State();
        EXPECT_EQ(s["stones"], before["stones"]) << "the tap alone added stones";
        EXPECT_FLOAT_EQ(Money(s), Money(before)) << "the tap alone took money";

        game.Answer(false);
        s = game.State();
        EXPECT_TRUE(game.Heard("Quit"));
        EXPECT_TRUE(s["sideGame"]["topUp"].is_null());
        EXPECT_FALSE(game.Visible(std::string(kAsk) + "ConfirmButton"));
        EXPECT_EQ(s["stones"], before["stones"]);
        EXPECT_FLOAT_EQ(Money(s), Money(before));
        EXPECT_EQ(s["firstCharge"], before["firstCharge"]);
        EXPECT_EQ(s["monthCard"], before["monthCard"]);

        game.Ask(c.offer);
        game.Answer(true);
        s = game.State();
        spent += c.money;
        EXPECT_TRUE(s["sideGame"]["topUp"].is_null());
        EXPECT_EQ(s["stones"].get<int>(), before["stones"].get<int>() + c.stones);
        EXPECT_FLOAT_EQ(Money(s), Money(before) - c.money);
        EXPECT_FLOAT_EQ(SpentToday(s, "星愿"), spent);
        EXPECT_TRUE(game.Heard("Spend_Money"));
        before = s;
    }
    EXPECT_EQ(before["firstCharge"], false);
    EXPECT_EQ(before["monthCard"], true);
    EXPECT_FLOAT_EQ(Money(before), 50.0f);
    // The two one-time offers take no second question.
    EXPECT_NE(game.Tap(std::string(kOffers) + "FirstCharge"), "");
    EXPECT_NE(game.Tap(std::string(kOffers) + "MonthCard"), "");
    EXPECT_TRUE(game.Asked().is_null());

    ASSERT_EQ(game.Tap(std::string(kPage) + "StonePanel/SignInButton"), "");
    EXPECT_EQ(game.State()["stones"].get<int>(), before["stones"].get<int>() + 250);
}

// A top-up the purse cannot pay is asked about like any other; its yes is refused with the
// notice, takes nothing, and closes the question.
TEST_P(SideGameTopUp, AYesThePurseCannotPayIsRefused) {
    TopUps game(GetParam(), {});
    const json before = game.State();
    ASSERT_FLOAT_EQ(Money(before), 200.0f);
    game.Ask("BigCharge");
    game.Answer(true);
    const json s = game.State();
    EXPECT_EQ(game.LastPlain(), "您的余额不足，本次充值失败。");
    EXPECT_EQ(s["stones"], before["stones"]);
    EXPECT_FLOAT_EQ(Money(s), 200.0f);
    EXPECT_TRUE(s["sideGame"]["topUp"].is_null());
    EXPECT_FALSE(game.Visible(std::string(kAsk) + "ConfirmButton"));
}

// Leaving the stone panel with the question open takes the question away unanswered: the
// panel opens again on the offers, and nothing was paid.
TEST_P(SideGameTopUp, LeavingTheStonePanelDropsTheQuestion) {
    TopUps game(GetParam(), {});
    const json before = game.State();
    game.Ask("FirstCharge");
    ASSERT_EQ(game.Asked(), "FirstCharge");
    ASSERT_EQ(game.Tap(std::string(kPage) + "StonePanel/BackButton"), "");
    game.Run("frames 30");
    EXPECT_TRUE(game.Asked().is_null());
    ASSERT_EQ(game.Tap(std::string(kPage) + "StoneTile"), "");
    game.Run("frames 30");
    EXPECT_FALSE(game.Visible(std::string(kAsk) + "ConfirmButton"));
    const json s = game.State();
    EXPECT_EQ(s["stones"], before["stones"]);
    EXPECT_FLOAT_EQ(Money(s), Money(before));
    EXPECT_EQ(s["firstCharge"], true);
    // The offer asks afresh.
    game.Ask("FirstCharge");
    EXPECT_EQ(game.Asked(), "FirstCharge");
}

// One question, one payment: while a top-up is asked about another offer's tap does not
// replace it, and a second yes on the closing panel pays nothing more.
TEST_P(SideGameTopUp, OneQuestionPaysOnce) {
    TopUps game(GetParam(), {});
    const json before = game.State();
    game.Ask("LittleCharge");
    game.Tap(std::string(kOffers) + "MiddleCharge");  // under the question, or ignored by it
    game.Run("frames 30");
    EXPECT_EQ(game.Asked(), "LittleCharge");
    EXPECT_EQ(game.Text(std::string(kAsk) + "Price"), "￥68");
    EXPECT_EQ(game.Tap(std::string(kAsk) + "ConfirmButton"), "");
    game.Tap(std::string(kAsk) + "ConfirmButton");  // the panel is on its way out
    game.Run("frames 30");
    const json s = game.State();
    EXPECT_FLOAT_EQ(Money(s), Money(before) - 68.0f);
    EXPECT_EQ(s["stones"].get<int>(), before["stones"].get<int>() + 800);
    EXPECT_TRUE(s["sideGame"]["topUp"].is_null());
}
