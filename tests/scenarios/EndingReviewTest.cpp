// The month in review on the ending screen, as a player reaches it: a worked week with the
// rent paid on its day and then four faints; a saved game whose rent was never paid; and
// the same chart on the phone's history page. The chart is read from the real scene's
// tree, day by day, and held against the history the game kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/store/DefaultStore.h"
#include "game/core/GameEnd.h"
#include "game/world/MonthHistory.h"
#include "game/state/MoneyCause.h"
#include "game/persistence/SaveData.h"
#include "game/scene/GameLayout.h"
#include "game/ui/ScreenMessageLayout.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/PossessScenario.h"

using nlohmann::json;
using world::At;
using world::Now;

namespace {

constexpr const char* kEndChart = "EndScreen/Review/MonthChart/Plot";
constexpr const char* kPageChart = "Phone/Screen/Pages/HistoryPage/Chart/MonthChart/Plot";

// What a drawn chart shows, by day index.
struct ChartMarks {
    std::map<int, int> faints;         // faces above the day
    std::map<int, std::string> rent;   // the rent mark's picture
    std::vector<int> bars;             // days with a money bar
    int faintTotal() const {
        int n = 0;
        for (const auto& [day, count] : faints) n += count;
        return n;
    }
};

ChartMarks Read(world::World& game, const std::string& plot) {
    ChartMarks marks;
    const json r = game.Run("tree " + plot);
    EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
    if (!r["ok"].get<bool>()) return marks;
    for (const auto& column : r["tree"].value("children", json::array())) {
        const std::string name = column["name"].get<std::string>();
        if (name.rfind("Day", 0) != 0 || name.rfind("DayLabel", 0) == 0) continue;
        const int day = std::stoi(name.substr(3));
        for (const auto& mark : column.value("children", json::array())) {
            const std::string what = mark["name"].get<std::string>();
            if (what.rfind("Faint", 0) == 0) {
                marks.faints[day] += 1;
                EXPECT_EQ(mark.value("sprite", ""), "face_dizzy");
            } else if (what == "Rent") {
                marks.rent[day] = mark.value("sprite", "");
            } else if (what == "Bar") {
                marks.bars.push_back(day);
            }
        }
    }
    return marks;
}

// The faints of the kept history, by day.
std::map<int, int> FaintsOf(const json& history) {
    std::map<int, int> out;
    for (const auto& d : history) {
        if (d["faints"].get<int>() > 0) out[d["day"].get<int>()] = d["faints"].get<int>();
    }
    return out;
}

// Lets the player neglect the body: no food, no drink, a tap on "继续" after each faint,
// until the game ends.
json NeglectUntilTheEnd(possess::Player& p) {
    json s = p.State();
    for (int i = 0; i < 400 && s["ending"].is_null(); ++i) {
        if (p.Fainted()) {
            p.Run("frames 30");
            p.Tap("FaintScreen/ContinueButton");
        } else {
            p.Run("seconds 5");
        }
        s = p.State();
    }
    return s;
}

// Until the ending's words have typed out and its buttons can be used.
json UntilTheEndingIsShown(world::World& game) {
    for (int i = 0; i < 120 && !game.Visible("EndScreen/LoadButton"); ++i) game.Run("seconds 0.5");
    game.Run("seconds 20");
    return game.State();
}

class EndingReview : public ::testing::TestWithParam<bool> {};

// A steady worker's week: the rent is paid on day 7, then the body is left to itself and
// four faints end the game. The chart ticks the rent on its day and puts a face over the
// day of each faint — the fourth, which ends the game with the clock stopped, too.
TEST_P(EndingReview, AWorkedWeekThenFourFaintsAreAllOnTheChart) {
    const bool portrait = GetParam();
    possess::Player p(1, portrait);
    possess::Diary d;
    p.Play(d, [](const json& st) { return Now(st) >= At(8, 9); });
    json s = p.WhileTimeStands();
    ASSERT_TRUE(s["isPaidDebt"].get<bool>());
    ASSERT_EQ(d.rentDay, 7);

    s = NeglectUntilTheEnd(p);
    ASSERT_EQ(s["ending"], 2) << "four faints end the game";
    s = UntilTheEndingIsShown(p);
    p.WriteScript(portrait ? "-ending-review-p.txt" : "-ending-review-l.txt");
    ASSERT_TRUE(p.Visible("EndScreen/Review/MonthChart"));

    const json& history = s["history"];
    ASSERT_GE(history.size(), 9u);
    // The rent went down in the history under its own name, on its day.
    EXPECT_NEAR(world::SpentOn(history[7], game::Caption(game::MoneyCause::kRent)), 500.0f, 0.01f);

    const ChartMarks marks = Read(p, kEndChart);
    EXPECT_EQ(marks.rent, (std::map<int, std::string>{{7, "icon_check"}}));
    EXPECT_EQ(marks.faintTotal(), 4);
    EXPECT_EQ(marks.faints, FaintsOf(history));
    EXPECT_EQ(s["faintNumber"], 4);
    // A bar for every day that ended with money left.
    std::vector<int> withMoney;
    for (const auto& day : history) {
        if (day["money"].get<float>() > 0.0f) withMoney.push_back(day["day"].get<int>());
    }
    EXPECT_EQ(marks.bars, withMoney);
}

// The month's goal on an upright phone: the steady worker saves up for the air
// conditioner, and the ending shows the weeks that bought it — a bar and a point of the
// heat line for every day, the rent ticked on its day, and a money scale that holds the
// best day.
TEST(EndingReviewOfAMonth, TheAirConditionersEndingShowsTheWeeksThatBoughtIt) {
    possess::Player p(1, true);
    possess::Diary d;
    json s = p.Play(d, [&](const json& st) {
        if (world::Money(st) >= 2999.0f && st.value("isPaidDebt", false)) {
            p.Buy("AirConditioner");
            return true;
        }
        return Now(st) >= At(30, 0);
    });
    s = p.State();
    ASSERT_EQ(s["ending"], 0);
    s = UntilTheEndingIsShown(p);
    p.WriteScript("-ending-air-conditioner-p.txt");

    const json& history = s["history"];
    ASSERT_GE(history.size(), 15u);
    const ChartMarks marks = Read(p, kEndChart);
    EXPECT_EQ(marks.bars.size(), history.size());
    EXPECT_EQ(marks.rent, (std::map<int, std::string>{{7, "icon_check"}}));
    EXPECT_EQ(marks.faints, FaintsOf(history));
    for (const auto& day : history) {
        if (day["day"].get<int>() == history[0]["day"].get<int>()) continue;
        EXPECT_TRUE(p.Active(std::string(kEndChart) + "/Heat" + std::to_string(day["day"].get<int>()))) << day["day"];
    }
    float best = 0.0f;
    for (const auto& day : history) best = std::max(best, day["money"].get<float>());
    const json top = p.Run("tree " + std::string(kEndChart) + "/Scale/Top");
    const std::string scale = top["tree"]["text"].get<std::string>();
    ASSERT_EQ(scale.rfind("￥", 0), 0u) << scale;
    EXPECT_GE(std::stof(scale.substr(std::string("￥").size())), best);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EndingReview, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Upright" : "Landscape"; });

// A game saved on day 9 with the rent never paid and three faints behind it: its kept
// days come back with it, the rent day stands unticked, and the fourth faint, today,
// joins the three of the record.
TEST(EndingReviewOfASave, TheUnpaidRentStandsUntickedAndTheSavedFaintsAreKept) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    int home = 0;
    {
        world::World fresh;
        home = fresh.State()["point"]["index"].get<int>();
    }
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    r.statues = {120.0f, 30.0f, 0.4f, 60.0f};  // worn out: the next faint comes at once
    r._cTime = game::ClockTime(9, 15, 0);
    r.NextForceSleepTime = game::ClockTime(10, 2, 0);
    r.weatherList.assign(35, game::WeatherType::sunny);
    r.nowPointIndex = home;
    r.faintNumber = 3;
    r.isPaidDebt = false;
    for (int day = 0; day <= 9; ++day) {
        game::DayHistory h;
        h.day = day;
        h.money = game::Money::FromFen((200 - 8 * day) * 100);
        h.maxHotness = 30.0f + static_cast<float>(day % 3);
        h.faints = day == 2 || day == 4 || day == 6 ? 1 : 0;
        r.history.push_back(h);
    }
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
        ASSERT_TRUE(opened.store->SetString("AutoSave", r.ToJson()));
    }

    world::World game(3, false, {dir, false});
    json s = game.State();
    for (int i = 0; i < 600 && s["ending"].is_null(); ++i) {
        game.Run("frames 10");
        s = game.State();
    }
    ASSERT_EQ(s["ending"], 2) << "the fourth faint never came";
    UntilTheEndingIsShown(game);

    const ChartMarks marks = Read(game, kEndChart);
    EXPECT_EQ(marks.rent, (std::map<int, std::string>{{7, "icon_rent"}}));
    EXPECT_EQ(marks.faints, (std::map<int, int>{{2, 1}, {4, 1}, {6, 1}, {9, 1}}));
    EXPECT_EQ(marks.bars, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The phone's history page draws the same chart: the rent falls due in the days ahead
// and a faint of today is there as soon as the page opens.
TEST(EndingReviewOnThePhone, TheHistoryPageMarksTheRentDayAheadAndTodaysFaint) {
    possess::Player p(2);
    p.Run("seconds 140");  // left alone: asleep at the first bedtime, fainted the next day
    for (int i = 0; i < 60 && !p.Fainted(); ++i) p.Run("seconds 5");
    ASSERT_TRUE(p.Fainted());
    p.Run("frames 30");
    ASSERT_EQ(p.Tap("FaintScreen/ContinueButton"), "");
    ASSERT_EQ(p.OpenApp("HistoryButton"), "");
    const json s = p.State();
    const ChartMarks marks = Read(p, kPageChart);
    EXPECT_EQ(marks.rent, (std::map<int, std::string>{{7, "icon_rent"}}));
    EXPECT_EQ(marks.faintTotal(), 1);
    EXPECT_EQ(marks.faints, FaintsOf(s["history"]));
}

// A phone turned while the ending shows: the placing runs again for the new shape, the
// review moves beside the words and the chart is drawn again for its new size.
TEST(EndingReviewOfASave, TurningThePhoneDuringTheEndingPlacesTheReviewAgain) {
    world::World game(4, true);
    game.Run("seconds 30");
    engine::Scene& scene = *game.director.current();
    auto* end = scene.FindComponent<game::GameEnd>();
    auto* placing = scene.FindComponent<game::GameLayout>();
    ASSERT_TRUE(end && placing);
    end->StartGameEnd(2);
    UntilTheEndingIsShown(game);
    const auto* layout = scene.Find("EndScreen")->GetComponent<game::ScreenMessageLayout>();
    ASSERT_TRUE(layout && !layout->chosenReviewBeside());
    const engine::Node* plot = scene.Find(kEndChart);
    const engine::Vector2 upright = plot->rect.Size();
    const float uprightFont = layout->chosenFontSize();

    game::ScreenLayout sideways = placing->Layout();
    sideways.portrait = false;
    sideways.screenSize = {sideways.screenSize.y, sideways.screenSize.x};
    placing->Relayout(sideways);
    game.Run("frames 3");
    EXPECT_TRUE(layout->chosenReviewBeside());
    EXPECT_GT(layout->chosenFontSize(), uprightFont);  // the landscape's larger words
    EXPECT_FLOAT_EQ(layout->pictureScale, 1.0f);        // and its picture at full size
    const engine::Vector2 beside = plot->rect.Size();
    EXPECT_GT(beside.x, upright.x);
    // Drawn again for that size: the last day's number stands at the plot's right end.
    const engine::Node* last = scene.Find(std::string(kEndChart) + "/DayLabel30");
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->rect.anchoredPosition.x, beside.x * 29.5f / 30.0f, 0.5f);

    // And back: the same placing, run again, gives the upright screen as it was.
    game::ScreenLayout upagain = sideways;
    upagain.portrait = true;
    upagain.screenSize = {sideways.screenSize.y, sideways.screenSize.x};
    placing->Relayout(upagain);
    game.Run("frames 3");
    EXPECT_FALSE(layout->chosenReviewBeside());
    EXPECT_EQ(plot->rect.Size(), upright);
    EXPECT_FLOAT_EQ(layout->chosenFontSize(), uprightFont);
    EXPECT_FLOAT_EQ(layout->pictureScale, 0.5f);
}

}  // namespace
