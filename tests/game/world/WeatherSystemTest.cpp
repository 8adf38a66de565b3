/*
 * Checks the month's weather from its random draw to what the player sees and hears of it. A
 * weather type per day feeds temperature offsets into the status manager's curve, and a change of
 * day posts a forecast, sets the rain closures and swaps the sky picture. Opening the page fills
 * the labels, the twelve cells and the ambient sound. The fixture wires all of this but leaves
 * Begin to the test, because a saved month has to be restorable before the scene starts. Tests
 * then set the clock, announce a new time or open the page, and read the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/feedback/MessageManager.h"
#include "game/ui/SwitchUI.h"
#include "game/world/OpeningHours.h"
#include "game/world/WeatherSystem.h"
#include "tests/game/core/TestSound.h"

namespace {

using game::ClockTime;
using game::WeatherSystem;
using game::WeatherType;
using Names = std::vector<std::string>;

// Short names that keep the month lists in the tests readable as one entry per day, starting at
// day 0.
constexpr WeatherType S = WeatherType::sunny;
constexpr WeatherType C = WeatherType::cloudy;
constexpr WeatherType O = WeatherType::overcast;
constexpr WeatherType R = WeatherType::rain;

// The day curve as the weather page describes other days: peak at 14:00.
float Curve(float basic, float max, int hours, int minutes) {
    // Moves the clock back two hours so that 14:00 becomes 12, the middle of the bell: there the
    // exponent is 0 and the result is basic + 18 + max + 12. At 2:00 the bell has shrunk to about
    // 0.009 of its height.
    float x = std::fmod(static_cast<float>(minutes) / 60.0f + static_cast<float>(hours) - 2.0f, 24.0f);
    // fmod keeps the sign of its first argument, so times before 2:00 come out negative. 0:15
    // gives -1.75 and has to become 22.25 to lie on the evening side of the peak.
    if (x < 0.0f) x += 24.0f;
    const float z = (x - 12.0f) / 3.9199998f;
    // The 18 has to equal the BasicHotness given to the status manager in SetUp; changing one
    // alone breaks the comparisons.
    return basic + 18.0f + std::exp(-z * z / 2.0f) * (max + 12.0f);
}

// Rounds to whole degrees as the page's labels do, so 27.6 is expected as 28°.
std::string Degrees(float t) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f°", static_cast<double>(t));
    return b;
}

// The weather page on its button, with its twelve cells, a status manager at 18 degrees
// base, the feed, the sound player and two places that close in the rain.
class WeatherScene : public ::testing::Test {
protected:
    game_test::TestSound sound;
    // The game state's weather section, which the builder hands the weather.
    game::WeatherMonth month;
    game::GameState state;  // the status manager's clock and body
    // Declared after the sound, the month and the state, so it is destroyed before them and its
    // components do not outlive the data they point to.
    engine::Scene scene{"Weather", nullptr, 7};
    game::MessageManager* feed = nullptr;
    game::StatusManager* sm = nullptr;
    game::SwitchUI* sui = nullptr;
    WeatherSystem* weather = nullptr;
    engine::Label* value = nullptr;
    engine::Label* type = nullptr;
    engine::Image* bigicon = nullptr;
    engine::Image* background = nullptr;
    engine::Node* grid = nullptr;
    game::OpeningHours* park = nullptr;
    game::OpeningHours* site = nullptr;

    void SetUp() override {
        sound.Attach(scene, {"NormalTip", "Rainy", "Summer"});
        feed = scene.CreateNode("Feed")->AddComponent<game::MessageManager>();
        sm = scene.CreateNode("Statue")->AddComponent<game::StatusManager>();
        sm->state = &state;
        sm->BasicHotness = 18.0f;
        park = scene.CreateNode("Park")->AddComponent<game::OpeningHours>();
        site = scene.CreateNode("Site")->AddComponent<game::OpeningHours>();

        engine::Node* button = scene.CreateNode("WeatherButton");
        // Nothing below hands this switch to the weather. The two share a node, and opening or
        // closing the switch is what drives the weather page.
        sui = button->AddComponent<game::SwitchUI>();
        weather = button->AddComponent<WeatherSystem>();
        engine::Node* page = scene.CreateNode("WeatherPage");
        background = page->AddComponent<engine::Image>();
        value = page->CreateChild("Value")->AddComponent<engine::Label>();
        type = page->CreateChild("Type")->AddComponent<engine::Label>();
        bigicon = page->CreateChild("BigIcon")->AddComponent<engine::Image>();
        grid = page->CreateChild("Grid");
        for (int i = 0; i < WeatherSystem::kCellCount; ++i) {
            engine::Node* cell = grid->CreateChild("Cell" + std::to_string(i));
            // The child names are part of the contract: the cells are filled by looking up time,
            // degree and littleIcon.
            cell->CreateChild("time")->AddComponent<engine::Label>();
            cell->CreateChild("degree")->AddComponent<engine::Label>();
            engine::Node* icon = cell->CreateChild("littleIcon");
            icon->AddComponent<engine::Image>();
            // A size that matches none of the small sprites below, so a test can tell an icon that
            // kept its size from one resized to its picture.
            icon->rect.sizeDelta = {40, 40};
        }

        weather->statusManager = sm;
        // The weather is wired to this separate month and not to state.weather, so checks on the
        // stored data must read the fixture's member.
        weather->month = &month;
        weather->value = value;
        weather->type = type;
        weather->bigicon = bigicon;
        weather->backGroundImage = background;
        weather->GridContainer = grid;
        // The two colours differ in red, blue and alpha, so a mix of them shows its share in three
        // channels at once.
        weather->pluscolor = {1.0f, 0.0f, 0.0f, 1.0f};
        weather->minuscolor = {0.0f, 0.0f, 1.0f, 0.5f};
        // Thresholds run from highest to lowest, with one word more than there are thresholds; the
        // last word covers whatever lies below 25.
        weather->values = {35, 30, 25};
        weather->strs = {"酷热", "炎热", "温暖", "凉爽"};
        weather->backGroundSprites = {{"bg_sunny", {}}, {"bg_cloudy", {}}, {"bg_rain", {}}};
        // Three big pictures serve four kinds of weather, with cloudy sharing the sun. The small
        // icons below have one for each kind.
        weather->bigIConSprites = {{"big_sun", {200, 210}}, {"big_overcast", {201, 211}}, {"big_rain", {202, 212}}};
        weather->smallIConSprites = {
            {"small_sun", {50, 51}}, {"small_cloud", {52, 53}}, {"small_overcast", {54, 55}}, {"small_rain", {56, 57}}};
        weather->RainCloseList = {park, site};
    }
    void TearDown() override {
        // The instance pointers are static and live longer than the fixture. Clearing them keeps
        // the next test from starting with a pointer into this test's scene.
        game::AudioManager::instance = nullptr;
        game::MessageManager::instance = nullptr;
    }

    // A month whose first days are given; the rest sunny.
    void UseWeather(std::vector<WeatherType> first) {
        // Pads the list with sunny days up to the full month. The list is written directly,
        // without Restore, so the sky and the closures stay as they were until a new day is
        // announced.
        first.resize(WeatherSystem::kDays, S);
        weather->Month().weatherList = first;
    }

    engine::Label* CellLabel(int i, const char* part) const {
        return grid->GetChild(static_cast<std::size_t>(i))->FindChild(part)->GetComponent<engine::Label>();
    }
    engine::Node* CellIcon(int i) const { return grid->GetChild(static_cast<std::size_t>(i))->FindChild("littleIcon"); }

    // Taking the messages also clears them, so a call whose result is dropped discards what came
    // before the step under test.
    std::vector<game::PostedMessage> Posted() { return feed->TakePosted(); }

    // The clock's announcement of a new time, without the body drift that comes with it.
    void NewTime(const ClockTime& t) {
        // The clock is set before the event goes out, so a listener that reads the clock and one
        // that uses the argument see the same time.
        sm->Set_cTime(t);
        sm->CheckNowTimeEvent.Invoke(t);
    }
};

// ---- the month's weather ----

TEST_F(WeatherScene, EveryDrawnMonthKeepsTheDrawingRules) {
    scene.Begin();
    bool rainOn29 = false, rainOn0 = false, threeRains = false, cloudyOn29 = false;
    // Fixed seeds make the run repeatable, and 400 of them are enough to bring up the rare layouts
    // that the flags above record.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        scene.random().Seed(seed);
        weather->SetWeatherTypeList();
        const std::vector<WeatherType>& w = weather->Month().weatherList;
        SCOPED_TRACE(seed);
        ASSERT_EQ(w.size(), 35u);
        EXPECT_EQ(std::count(w.begin(), w.end(), WeatherType::undefined), 0);
        EXPECT_EQ(w[1], R);
        for (int d = 30; d < 35; ++d) EXPECT_EQ(w[static_cast<std::size_t>(d)], S) << d;
        const auto rains = std::count(w.begin(), w.end(), R);
        // Day 1 plus three other rainy days makes four; when a drawn rain falls on day 1 itself,
        // three remain.
        EXPECT_TRUE(rains == 3 || rains == 4) << rains;
        EXPECT_EQ(std::count(w.begin(), w.end(), C), 5);
        EXPECT_TRUE(w[0] == O || w[0] == R);
        EXPECT_TRUE(w[2] == O || w[2] == R);
        // Days outside 0 to 29 read as undefined, so the sunny days from 30 on never count as
        // neighbours.
        auto at = [&](int d) { return d >= 0 && d < 30 ? w[static_cast<std::size_t>(d)] : WeatherType::undefined; };
        for (int d = 0; d < 30; ++d) {
            // Rain is flanked by overcast (or more rain) within the first thirty days.
            if (at(d) == R) {
                for (const int n : {d - 1, d + 1}) {
                    // Rain on day 29 has no partner to check on its right: day 30 is fixed as
                    // sunny and would fail the overcast rule.
                    if (n >= 0 && n < 30) {
                        EXPECT_TRUE(at(n) == O || at(n) == R) << d;
                    }
                }
            }
            // Overcast appears only beside rain, or on days 0 and 2.
            if (at(d) == O) {
                EXPECT_TRUE(d == 0 || d == 2 || at(d - 1) == R || at(d + 1) == R) << d;
            }
        }
        // Each flag stays set once some seed has shown its case. Without them the rules above
        // could pass on draws that never reach the edges of the month.
        rainOn29 = rainOn29 || w[29] == R;
        rainOn0 = rainOn0 || w[0] == R;
        threeRains = threeRains || rains == 3;
        cloudyOn29 = cloudyOn29 || w[29] == C;
    }
    // The draws reach both ends of 0..29, and a drawn rain can land on day 1.
    EXPECT_TRUE(rainOn29 && rainOn0 && threeRains && cloudyOn29);
}

TEST_F(WeatherScene, ANewGameDrawsItsMonthAndStartsWithoutAForecast) {
    scene.Begin();
    EXPECT_EQ(weather->Month().weatherList.size(), 35u);
    EXPECT_EQ(weather->LastDays(), 0);
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(sound.Played().empty());
    // Day 0 is overcast unless a drawn rain fell on it.
    EXPECT_EQ(background->sprite, weather->Month().weatherList[0] == R ? "bg_rain" : "bg_cloudy");
    EXPECT_EQ(park->IsCloseByRain, weather->Month().weatherList[0] == R);
}

TEST_F(WeatherScene, ALoadedGameKeepsItsSavedWeatherAndPostsNothingUntilTheNextDay) {
    // Day 1 is cloudy here, which a draw never produces, so an unchanged list after Begin proves
    // that no new month was drawn over the saved one.
    std::vector<WeatherType> saved(35, C);
    saved[4] = R;
    saved[5] = O;
    ASSERT_TRUE(weather->Restore(4, saved));
    scene.Begin();
    EXPECT_EQ(weather->Month().weatherList, saved);
    EXPECT_TRUE(park->IsCloseByRain && site->IsCloseByRain);
    EXPECT_EQ(background->sprite, "bg_rain");
    EXPECT_TRUE(Posted().empty());

    // Still the restored day, only later, so it does not count as a change of day.
    NewTime(ClockTime(4, 20, 0));
    EXPECT_TRUE(Posted().empty());
    NewTime(ClockTime(5, 0, 0));
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "明日天气：阴，较为凉爽。");
    EXPECT_FALSE(park->IsCloseByRain);
}

TEST_F(WeatherScene, ASavedListThatIsNotAWholeMonthOfKnownWeatherIsRefused) {
    scene.Begin();
    const std::vector<WeatherType> drawn = weather->Month().weatherList;
    // Two lists of the right length with one bad entry each: a day left undefined, and a number
    // outside the known kinds. Length alone is not enough to be accepted.
    std::vector<WeatherType> withHole(35, S);
    withHole[7] = WeatherType::undefined;
    std::vector<WeatherType> outside(35, S);
    outside[3] = static_cast<WeatherType>(9);
    for (const auto& bad : {std::vector<WeatherType>(34, S), std::vector<WeatherType>(36, S), withHole, outside}) {
        EXPECT_FALSE(weather->Restore(2, bad));
        // A refusal leaves the earlier month and day in force; nothing of the bad list is taken
        // over.
        EXPECT_EQ(weather->Month().weatherList, drawn);
        EXPECT_EQ(weather->LastDays(), 0);
    }
    EXPECT_FALSE(weather->Restore(-1, std::vector<WeatherType>(35, S)));
    // A good one after the start applies its day at once, still without a message.
    std::vector<WeatherType> good(35, S);
    good[6] = R;
    ASSERT_TRUE(weather->Restore(6, good));
    EXPECT_TRUE(park->IsCloseByRain);
    EXPECT_EQ(background->sprite, "bg_rain");
    EXPECT_TRUE(Posted().empty());
}

// ---- temperature ----

TEST_F(WeatherScene, EachWeatherAddsItsOffsetsToTheSums) {
    scene.Begin();
    struct Case {
        int day;
        float basic, max;
    };
    UseWeather({S, C, O, R});
    // The last three days lie outside 0 to 34 and add nothing, so a clock that runs past the month
    // is harmless to the sums.
    const Case cases[] = {{0, 4, 0}, {1, 2, -2}, {2, 4, -6}, {3, -2, -4}, {-1, 0, 0}, {35, 0, 0}, {400, 0, 0}};
    for (const Case& c : cases) {
        // Starting from values other than zero shows that the offsets are added and not assigned:
        // on day 3, basic goes from 1.5 to -0.5 and max from -0.5 to -4.5.
        float basic = 1.5f, max = -0.5f;  // another contributor's share is kept
        weather->OnTemperatureBasicMax(basic, max, c.day);
        EXPECT_FLOAT_EQ(basic, 1.5f + c.basic) << c.day;
        EXPECT_FLOAT_EQ(max, -0.5f + c.max) << c.day;
    }
    // Subscribed: today's weather reaches the status manager's curve.
    sm->Set_cTime(ClockTime(3, 14, 0));
    float basic = 0, max = 0;
    sm->TemperatureBasicMaxEvent.Invoke(basic, max);
    EXPECT_FLOAT_EQ(basic, -2.0f);
    EXPECT_FLOAT_EQ(max, -4.0f);
    EXPECT_FLOAT_EQ(sm->GetHotByTime(ClockTime(3, 14, 0)), 18.0f - 2.0f + 12.0f - 4.0f);
}

TEST_F(WeatherScene, TodayIncludesThePlaceWhileOtherDaysHaveOnlyTheirWeather) {
    scene.Begin();
    UseWeather({S, S, S, S, R});
    sm->TemperatureBasicMaxEvent.Add([](float& b, float& m) {
        b += 5.0f;  // a stuffy room
        m += 3.0f;
    });
    // Makes day 3 today and day 4 another day, which decides whether the room's 5 and 3 are
    // included. At the peak, today gives 18 + 4 + 5 + 12 + 3 = 42 and tomorrow 18 - 2 + 12 - 4 =
    // 24.
    sm->Set_cTime(ClockTime(3, 9, 0));
    EXPECT_FLOAT_EQ(weather->GetTemperatureByTime(ClockTime(3, 14, 0)), 18.0f + 4.0f + 5.0f + 12.0f + 3.0f);
    EXPECT_FLOAT_EQ(weather->GetTemperatureByTime(ClockTime(4, 14, 0)), 24.0f);
    // The times cover the low point at 2:00, both slopes, and 0:15, where the shifted hour wraps
    // round midnight.
    for (const auto& [h, m] : {std::pair{2, 0}, {7, 45}, {23, 30}, {0, 15}}) {
        EXPECT_NEAR(weather->GetTemperatureByTime(ClockTime(4, h, m)), Curve(-2, -4, h, m), 1e-4f) << h << ":" << m;
    }
}

TEST_F(WeatherScene, TheWordForATemperatureIsThatOfTheFirstThresholdReached) {
    scene.Begin();
    // A threshold belongs to its own band: 35 gets the first word and 34.99 the second. Below 25
    // the last word applies, however cold it is.
    const std::pair<float, const char*> cases[] = {{40, "酷热"}, {35, "酷热"},   {34.99f, "炎热"}, {30, "炎热"},
                                                   {25, "温暖"}, {24.9f, "凉爽"}, {-5, "凉爽"}};
    for (const auto& [t, word] : cases) EXPECT_EQ(weather->GetWeatherType(t), word) << t;
    // Words missing for a threshold give no word rather than reading past the list.
    weather->strs = {"酷热"};
    // 20 lies below all three thresholds and asks for the fourth word, but the list now has one.
    EXPECT_EQ(weather->GetWeatherType(20), "");
}

// ---- day change ----

TEST_F(WeatherScene, ANewDayPostsItsForecastSetsTheClosuresAndRings) {
    struct Case {
        WeatherType w;
        const char* text;
        float time;
        bool closed;
        const char* sky;
    };
    // Taken from a freshly built message, so the two cases that set no time of their own follow
    // the default if it changes.
    const float byDefault = game::MessageContent(game::IconType::weather, "").time;
    const Case cases[] = {
        {R, "明日将有大雨，部分露天场所将提前关闭。", byDefault, true, "bg_rain"},
        {O, "明日天气：阴，较为凉爽。", 3.0f, false, "bg_cloudy"},
        {C, "明日天气：多云。", 2.0f, false, "bg_sunny"},
        {S, "明日天气：晴，请注意防暑，避免室外作业。", byDefault, false, "bg_sunny"},
    };
    scene.Begin();
    int day = 1;
    UseWeather({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        weather->Month().weatherList[static_cast<std::size_t>(day)] = c.w;
        // Set to the opposite of what is expected, so the check below passes only if the new day
        // really wrote the flag.
        park->IsCloseByRain = !c.closed;
        Posted();
        sound.Played();
        // The message, the closures and the sky all follow the list entry of the day that has just
        // begun.
        NewTime(ClockTime(day, 0, 0));
        const auto posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].text, c.text);
        EXPECT_EQ(posted[0].icon, static_cast<int>(game::IconType::weather));
        EXPECT_EQ(posted[0].time, c.time);
        EXPECT_EQ(park->IsCloseByRain, c.closed);
        EXPECT_EQ(site->IsCloseByRain, c.closed);
        EXPECT_EQ(background->sprite, c.sky);
        EXPECT_EQ(sound.Played(), Names{"NormalTip"});
        // Later the same day: nothing more.
        NewTime(ClockTime(day, 9, 0));
        EXPECT_TRUE(Posted().empty());
        ++day;
    }
}

TEST_F(WeatherScene, AJumpOverSeveralDaysHandlesOnlyTheDayItLandsOn) {
    scene.Begin();
    UseWeather({O, R, O, S, R, C});
    NewTime(ClockTime(3, 23, 0));
    Posted();
    // Day 4 is skipped. Its rain would have posted a second message, and handling it last would
    // have left the park closed.
    NewTime(ClockTime(5, 6, 0));
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "明日天气：多云。");
    EXPECT_FALSE(park->IsCloseByRain);
    EXPECT_EQ(weather->LastDays(), 5);
}

// ---- the page ----

TEST_F(WeatherScene, OpeningAtElevenAtNightShowsTomorrowInTheHourlyCells) {
    scene.Begin();
    UseWeather({O, R, O, S, R, C, O, S});
    sm->TemperatureBasicMaxEvent.Add([](float& b, float&) { b += 5.0f; });  // the place
    // Sets the clock without announcing a new day, so no forecast sound mixes with the page's own.
    // One hour on from 23:30 is already tomorrow.
    sm->Set_cTime(ClockTime(3, 23, 30));
    sm->WeatherHotness = 30.0f;
    sound.Played();

    sui->ShowUI(0.3f);

    // Now: today's curve with the place; coloured three quarters toward the hot end.
    const float now = 18.0f + 4.0f + 5.0f + 12.0f * std::exp(-std::pow((21.5f - 12.0f) / 3.9199998f, 2.0f) / 2.0f);
    EXPECT_EQ(value->text, Degrees(now));
    EXPECT_EQ(type->text, "温暖");
    // Three quarters of the hot colour plus one quarter of the cold one; the alpha is 0.75 * 1 +
    // 0.25 * 0.5 = 0.875.
    EXPECT_EQ(value->color, (engine::Color{0.75f, 0.0f, 0.25f, 0.875f}));
    EXPECT_EQ(type->color, value->color);
    EXPECT_EQ(bigicon->sprite, "big_sun");
    EXPECT_EQ(bigicon->node->rect.Size(), (engine::Vector2{200, 210}));
    EXPECT_EQ(sound.Played(), Names{"Summer"});

    // Hourly and six-hourly cells: day 4 (rain), minutes kept, no place offset.
    const int hoursAhead[8] = {1, 2, 3, 4, 6, 12, 18, 24};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // All eight steps land on day 4, from 0:30 to 23:30. For 18 hours ahead the hour is 41 %
        // 24 = 17, and 17:30 on a rainy day gives about 21.4, shown as 21°.
        const int h = (23 + hoursAhead[i]) % 24;
        EXPECT_EQ(CellLabel(i, "time")->text, std::to_string(hoursAhead[i]) + "时");
        EXPECT_EQ(CellLabel(i, "degree")->text, Degrees(Curve(-2, -4, h, 30)));
        EXPECT_EQ(CellIcon(i)->GetComponent<engine::Image>()->sprite, "small_rain");
        // These cells change the picture but keep the icon's 40 by 40, unlike the daily cells
        // below.
        EXPECT_EQ(CellIcon(i)->rect.Size(), (engine::Vector2{40, 40}));
    }
    // Daily cells: days 4 to 7 at 23:30, each icon at its own size. Day 0 is a Sunday.
    const char* weekdays[4] = {"周四", "周五", "周六", "周日"};
    // The offsets of rain, cloudy, overcast and sunny, in the order of days 4 to 7.
    const float basic[4] = {-2, 2, 4, 4}, max[4] = {-4, -2, -6, 0};
    const char* icons[4] = {"small_rain", "small_cloud", "small_overcast", "small_sun"};
    const engine::Vector2 sizes[4] = {{56, 57}, {52, 53}, {54, 55}, {50, 51}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CellLabel(8 + i, "time")->text, weekdays[i]);
        EXPECT_EQ(CellLabel(8 + i, "degree")->text, Degrees(Curve(basic[i], max[i], 23, 30)));
        EXPECT_EQ(CellIcon(8 + i)->GetComponent<engine::Image>()->sprite, icons[i]);
        EXPECT_EQ(CellIcon(8 + i)->rect.Size(), sizes[i]);
    }
}

TEST_F(WeatherScene, AmbienceFollowsTheWeatherAndAlwaysFadesOutOnClose) {
    // A null name means that no loop may start. These cases come after the two with sound, so a
    // clip left over from an earlier page would be noticed.
    const std::pair<WeatherType, const char*> cases[] = {{R, "Rainy"}, {S, "Summer"}, {C, nullptr}, {O, nullptr}};
    scene.Begin();
    engine::AudioSource* sfx = sound.audio->sfxAudioSource;
    for (const auto& [w, loop] : cases) {
        SCOPED_TRACE(static_cast<int>(w));
        UseWeather({w});
        sm->Set_cTime(ClockTime(0, 12, 0));
        sound.Played();
        sui->ShowUI(0.3f);
        // Twenty ticks make a full second, well past the 0.3 seconds given to ShowUI.
        for (int i = 0; i < 20; ++i) scene.Tick(0.05f);
        if (loop) {
            EXPECT_EQ(sound.Played(), Names{loop});
            ASSERT_NE(sfx->clip, nullptr);
            EXPECT_TRUE(sfx->loop);
        } else {
            EXPECT_TRUE(sound.Played().empty());
            EXPECT_EQ(sfx->clip, nullptr);
        }
        sui->UnShowUI(0.3f);
        // One tick after closing, the fade has begun but is not over. The further second below
        // lets it finish, after which the clip must be gone and looping switched off.
        scene.Tick(0.05f);
        EXPECT_LT(sfx->volume, sound.audio->sfxVolume) << "fading out";
        for (int i = 0; i < 20; ++i) scene.Tick(0.05f);
        EXPECT_EQ(sfx->clip, nullptr);
        EXPECT_FALSE(sfx->loop);
    }
}

TEST_F(WeatherScene, UnknownWeatherFallsBackToTheFirstPictures) {
    scene.Begin();
    // A marker no sprite list contains; if it survives, unknown weather did not touch the sky at
    // all.
    background->sprite = "kept";
    weather->ChangeBackGroundByWeather(static_cast<WeatherType>(7));
    weather->ChangeBackGroundByWeather(WeatherType::undefined);
    EXPECT_EQ(background->sprite, "kept");
    EXPECT_EQ(weather->GetBigIconByWeather(static_cast<WeatherType>(7))->name, "big_sun");
    EXPECT_EQ(weather->GetBigIconByWeather(C)->name, "big_sun");
    // The small icon's fallback is the first big picture, not the first entry of the small list.
    EXPECT_EQ(weather->GetSmallIconByWeather(WeatherType::undefined)->name, "big_sun");
    EXPECT_EQ(weather->GetSmallIconByWeather(O)->name, "small_overcast");
    EXPECT_EQ(weather->WeatherOfDay(-1), WeatherType::undefined);
    EXPECT_EQ(weather->WeatherOfDay(35), WeatherType::undefined);
}

}  // namespace

// The weather keeps its month in the state section it was given: the new game's draw, the
// day in force as days pass, and a loaded month all land there.
TEST_F(WeatherScene, TheMonthLivesInTheStateSection) {
    scene.Begin();
    // Reads the fixture's own month, not the weather's accessor, so a copy kept inside the
    // component would not pass.
    ASSERT_EQ(month.weatherList.size(), 35u);
    EXPECT_EQ(month.weatherList[1], R);
    EXPECT_EQ(month.lastDays, 0);
    NewTime(ClockTime(1, 0, 0));
    EXPECT_EQ(month.lastDays, 1);

    std::vector<WeatherType> saved(35, S);
    saved[9] = R;
    // Restoring after the start moves the stored day as well: it jumps from 1 to 9 together with
    // the list.
    ASSERT_TRUE(weather->Restore(9, saved));
    EXPECT_EQ(month.weatherList, saved);
    EXPECT_EQ(month.lastDays, 9);
    EXPECT_EQ(weather->WeatherOfDay(9), R);
}
