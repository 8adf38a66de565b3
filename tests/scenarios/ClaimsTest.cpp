// What the guide and the note tell the player about the rules, sentence by sentence, each
// shown true by playing the real game. The guide and the note are read as the game shows
// them; every sentence that states a rule (a number, a day, an hour, a price, sleep, the
// rent, body temperature, the marks, the shop) must have its row here by its exact text,
// and every row must still be a sentence of the texts, so a reworded rule cannot slip by
// unchecked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DataFiles.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/DefaultStore.h"
#include "engine/ui/Label.h"
#include "game/core/FaintManager.h"
#include "game/core/StatusManager.h"
#include "game/persistence/SaveButton.h"
#include "game/persistence/SaveData.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/RentCollector.h"
#include "game/ui/EffectMarks.h"
#include "game/views/Bar.h"
#include "game/views/HeaderStatusLabels.h"
#include "game/views/IntroScript.h"
#include "game/world/LocationAction.h"
#include "game/world/MapContent.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/PossessScenario.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

// ---------------------------------------------------------------- the texts

std::vector<std::string> Sentences(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    for (std::size_t i = 0; i < text.size();) {
        // Every character of these texts is whole UTF-8; the full stops are three bytes.
        const std::size_t len = (static_cast<unsigned char>(text[i]) >= 0xF0)   ? 4
                                : (static_cast<unsigned char>(text[i]) >= 0xE0) ? 3
                                : (static_cast<unsigned char>(text[i]) >= 0xC0) ? 2
                                                                                : 1;
        const std::string ch = text.substr(i, len);
        current += ch;
        i += len;
        if (ch == "。" || ch == "！" || ch == "？") {
            out.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

// A sentence that says how the game works: a figure, a day or an hour, money, sleep, the
// fainting, the rent, body temperature, the card marks, the shop and its air conditioner.
bool StatesARule(const std::string& sentence) {
    if (std::any_of(sentence.begin(), sentence.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    for (const char* word : {"天", "点", "元", "睡", "晕倒", "房租", "体温", "小时", "记号", "卌", "亖", "商店", "空调"}) {
        if (sentence.find(word) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> RuleSentences() {
    std::vector<std::string> problems;
    const std::string dir = engine::DataFiles::Folder("content");
    const game::IntroScript intro = game::IntroScript::LoadIntro(dir, problems);
    const game::IntroScript note = game::IntroScript::LoadNote(dir, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::vector<std::string> out;
    const auto add = [&](const std::string& text) {
        for (const std::string& s : Sentences(text)) {
            if (StatesARule(s)) out.push_back(s);
        }
    };
    for (const game::GuidePage& page : intro.guide) add(page.text);
    for (const std::string& p : note.noteParagraphs) add(p);
    return out;
}

// ---------------------------------------------------------------- the games

game::ItemsContent Items() {
    std::vector<std::string> problems;
    return game::ItemsContent::Load(engine::DataFiles::Folder("content"), problems);
}

template <class T>
T* In(World& game) {
    T* c = game.director.current() ? game.director.current()->FindComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr);
    return c;
}

game::LocationAction* Card(World& game, const std::string& id) {
    engine::Node* node = game.director.current()->Find(game.CardPath(id));
    EXPECT_NE(node, nullptr) << id;
    return node ? node->GetComponent<game::LocationAction>() : nullptr;
}

bool Shown(const engine::Label* label) { return label && label->node->activeInHierarchy(); }

bool Holds(const json& s, const std::string& hold) {
    for (const auto& h : s["clockHolds"]) {
        if (h == hold) return true;
    }
    return false;
}

// Runs frames, the clock running or held, until the state meets `done` (or a game day of
// frames has gone by).
json RunUntil(World& game, const std::function<bool(const json&)>& done) {
    json s = game.State();
    for (int i = 0; i < 20000 && !done(s); ++i) {
        game.Run("frames 6 0.1");
        s = game.State();
    }
    return s;
}

// A game loaded from its automatic save: at home, the body comfortable, the weather mild.
struct Loaded {
    storetest::TempDirectory folder;
    std::unique_ptr<World> game;

    Loaded(game::ClockTime now, game::ClockTime bedtime, float money, bool rentPaid) {
        game::SaveData r;
        r.playerPrefsKey = "AutoSave";
        r.IsSaved = true;
        r.BasicHotness = 18.0f;
        r.statues = {money, 24.0f, 90.0f, 100.0f};
        r._cTime = now;
        r.NextForceSleepTime = bedtime;
        r.weatherList.assign(35, game::WeatherType::overcast);
        r.nowPointIndex = HomeIndex();
        r.isPaidDebt = rentPaid;
        const std::string dir = folder.Path().string();
        {
            const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
            EXPECT_TRUE(opened.warning.empty()) << opened.detail;
            EXPECT_TRUE(opened.store->SetString("AutoSave", r.ToJson()));
        }
        game = std::make_unique<World>(2, false, ScenarioStart{dir, true});
        EXPECT_EQ(Now(game->State()), At(now.Days(), now.Hours(), now.Minutes()));
    }
};

// The rent from the landlord's own figures: the amount, the first day (a day index; the
// save page and the chart count from 1) and the hour of the day.
void RentFiguresAreTheTexts() {
    EXPECT_EQ(-game::RentCollector::kRent.ToYuan(), 500.0);  // "500元"
    EXPECT_EQ(game::SaveButton::DayText(game::RentCollector::kFirstDay), "第8日");  // "第8天"
    const game::ItemsContent items = Items();
    EXPECT_EQ(items.rent.checkTime.TransToMinutes(), 12 * 60);  // "中午"
}

// Asked at the first noon of the first day, and never again once paid: not that noon's
// next crossing, not a week later.
void RentIsAskedOnceFromTheFirstDay() {
    RentFiguresAreTheTexts();
    {
        Loaded before(game::ClockTime(6, 10, 0), game::ClockTime(7, 2, 0), 1000.0f, false);
        const json s = before.game->WaitUntil(At(6, 12, 10));
        EXPECT_FALSE(s["isPaidDebt"].get<bool>());
        EXPECT_NEAR(Money(s), 1000.0f, 0.01f);
    }
    {
        Loaded first(game::ClockTime(7, 10, 0), game::ClockTime(8, 2, 0), 1000.0f, false);
        json s = first.game->WaitUntil(At(7, 12, 0));
        EXPECT_NEAR(Money(s), 1000.0f, 0.01f);  // at noon itself, not yet
        s = RunUntil(*first.game, [](const json& st) { return Now(st) > At(7, 12, 0); });
        EXPECT_TRUE(s["isPaidDebt"].get<bool>());
        EXPECT_NEAR(Money(s), 500.0f, 0.01f);
        s = RunUntil(*first.game, [](const json& st) { return st["clockHolds"].empty(); });
        // The noon after passes without a word.
        s = RunUntil(*first.game, [](const json& st) { return Now(st) > At(8, 12, 30) && !st["busy"].get<bool>(); });
        EXPECT_FALSE(Holds(s, "rentChat"));
        EXPECT_NEAR(Money(s), 500.0f, 0.01f);
    }
    Loaded week(game::ClockTime(14, 10, 0), game::ClockTime(15, 2, 0), 1000.0f, true);
    const json s = week.game->WaitUntil(At(14, 12, 30));
    EXPECT_FALSE(Holds(s, "rentChat"));
    EXPECT_NEAR(Money(s), 1000.0f, 0.01f);
}

// Short of money: the landlord asks and leaves it, every noon, until the money is there.
void UnpaidRentIsAskedEachNoon() {
    RentFiguresAreTheTexts();
    Loaded game(game::ClockTime(7, 10, 0), game::ClockTime(8, 2, 0), 100.0f, false);
    World& w = *game.game;
    const json before = w.WaitUntil(At(7, 11, 50));
    json s = RunUntil(w, [](const json& st) { return Holds(st, "rentChat"); });
    EXPECT_FALSE(s["isPaidDebt"].get<bool>());
    s = RunUntil(w, [](const json& st) { return st["clockHolds"].empty(); });
    // Nothing else follows: the money stays, the game goes on, the body is not touched.
    EXPECT_NEAR(Money(s), 100.0f, 0.01f);
    EXPECT_TRUE(s["ending"].is_null());
    EXPECT_EQ(s["faintNumber"], before["faintNumber"]);
    EXPECT_TRUE(s["naturalPass"].get<bool>());

    // The next morning the money has come in; the next noon the landlord is paid.
    RunUntil(w, [](const json& st) { return Now(st) >= At(8, 9, 0) && !st["busy"].get<bool>(); });
    ASSERT_TRUE(In<game::StatusManager>(w)->ChangeMoney(game::Money::FromYuan(900.0), game::MoneyCause::kOther));
    s = w.WaitUntil(At(8, 11, 59));
    EXPECT_FALSE(s["isPaidDebt"].get<bool>());
    s = RunUntil(w, [](const json& st) { return Now(st) > At(8, 12, 0); });
    EXPECT_TRUE(s["isPaidDebt"].get<bool>());
    EXPECT_NEAR(Money(s), 500.0f, 0.01f);
}

const char* const kTooEarly = "时间太早，您现在还无法入眠。";
const char* const kSleepy = "检测到您极度困倦，请立即寻找合适的地方入睡！！";

// Taps the bed: whether a sleep started.
bool TrySleep(World& game) {
    const json s = game.Start("HomeSleep");
    if (!s["busy"].get<bool>()) {
        EXPECT_EQ(game.LastPlain().rfind(kTooEarly, 0), 0u) << game.LastPlain();
    }
    return s["busy"].get<bool>();
}

// A game that fell asleep at home on day 2 at 06:00 and woke; the times count from then.
constexpr int kAsleep = At(2, 6);
std::unique_ptr<Loaded> SleptAtSix() {
    auto game = std::make_unique<Loaded>(game::ClockTime(2, 1, 0), game::ClockTime(2, 7, 0), 300.0f, true);
    game->game->WaitUntil(kAsleep);
    EXPECT_TRUE(game->game->Start("HomeSleep")["busy"].get<bool>());
    EXPECT_EQ(Minutes(game->game->State()["nextForceSleepTime"]), kAsleep + 27 * 60);
    game->game->Finish();
    return game;
}

// Twenty hours from falling asleep the bed still refuses; a minute later it takes the
// player. At 24 hours the warning, at 27 the player sleeps where they stand.
void SleepCountsFromFallingAsleep() {
    {
        auto slept = SleptAtSix();
        World& game = *slept->game;
        game.WaitUntil(kAsleep + 20 * 60);
        EXPECT_FALSE(TrySleep(game));
        game.WaitUntil(kAsleep + 20 * 60 + 1);
        EXPECT_TRUE(TrySleep(game));
    }
    auto slept = SleptAtSix();
    World& game = *slept->game;
    game.WaitUntil(kAsleep + 24 * 60 - 1);
    const int warned = game.CountPlain(kSleepy);  // the loaded record's own night was warned of
    game.WaitUntil(kAsleep + 24 * 60);
    EXPECT_EQ(game.CountPlain(kSleepy), warned + 1);
    json s = game.WaitUntil(kAsleep + 27 * 60 - 1);
    EXPECT_FALSE(s["busy"].get<bool>());
    s = RunUntil(game, [](const json& st) { return Now(st) >= kAsleep + 27 * 60; });
    EXPECT_TRUE(s["busy"].get<bool>());
    EXPECT_TRUE(game.Heard("Sleep"));
    EXPECT_EQ(Minutes(s["nextForceSleepTime"]), kAsleep + 2 * 27 * 60);
}

// The first day: the bed refuses at 19:00 and takes the player at 19:01; the bedtime is
// 02:00 of the night after.
void TheFirstNight() {
    World game(1);
    EXPECT_EQ(Minutes(game.State()["nextForceSleepTime"]), At(1, 2));
    game.WaitUntil(At(0, 19));
    EXPECT_FALSE(TrySleep(game));
    game.WaitUntil(At(0, 19, 1));
    EXPECT_TRUE(TrySleep(game));
}

// Going to bed of one's own accord writes the automatic save when the sleep ends.
void SleepWritesTheAutomaticSave() {
    World game(1);
    const auto autoSaved = [](const json& s) {
        return std::any_of(s["saves"].begin(), s["saves"].end(), [](const json& e) { return e["key"] == "AutoSave"; });
    };
    game.WaitUntil(At(0, 19, 1));
    ASSERT_TRUE(TrySleep(game));
    EXPECT_FALSE(autoSaved(game.State()));
    const json woke = game.Finish();
    EXPECT_TRUE(autoSaved(woke));
}

void SaveHasThreeSlotsOfItsOwn() {
    SleepWritesTheAutomaticSave();
    World game(1);
    const std::string slots = "Phone/Screen/Pages/SavePage/Slots/Slot_Save";
    for (const int i : {1, 2, 3}) {
        EXPECT_TRUE(game.Run("tree " + slots + std::to_string(i) + "/SaveButton")["ok"].get<bool>()) << i;
    }
    EXPECT_FALSE(game.Run("tree " + slots + "4")["ok"].get<bool>());
}

// The bed is at home, and a new game starts there.
void HomeHasTheBed() {
    World game(1);
    const json s = game.State();
    EXPECT_EQ(s["point"]["index"].get<int>(), HomeIndex());
    EXPECT_NE(FindCard(s, "HomeSleep"), nullptr);
}

// The header shows the money and the three bars.
void HeaderShowsTheThreeBars() {
    World game(1);
    const auto* labels = In<game::HeaderStatusLabels>(game);
    ASSERT_NE(labels, nullptr);
    for (const game::Bar* bar : {labels->hotBar, labels->energyBar, labels->waterBar}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->node->activeInHierarchy());
    }
    EXPECT_TRUE(game.State()["statues"].contains("Money"));
}

// An hour at 34 degrees costs more energy and more water than an hour at 24.
void HeatDrainsFaster() {
    World game(1);
    game::StatusManager* sm = In<game::StatusManager>(game);
    const auto hourAt = [&](float hotness) {
        sm->Body().hotness = hotness;
        sm->Body().energy = 80.0f;
        sm->Body().water = 80.0f;
        sm->CalcEnergy(game::ClockTime(0, 1, 0));
        sm->CalcWater(game::ClockTime(0, 1, 0));
        return std::pair{80.0f - sm->Body().energy, 80.0f - sm->Body().water};
    };
    const auto mild = hourAt(24.0f);
    const auto hot = hourAt(34.0f);
    EXPECT_GT(hot.first, mild.first);
    EXPECT_GT(hot.second, mild.second);
}

// Water run dry is a faint; the fourth faint ends the game.
void FourthFaintEnds() {
    World game(1);
    game::StatusManager* sm = In<game::StatusManager>(game);
    sm->SetPlayerWater(-1.0f);
    json s = game.State();
    EXPECT_EQ(s["faintNumber"], 1);
    EXPECT_TRUE(s["ending"].is_null());
    In<game::FaintManager>(game)->FaintNumber() = 3;
    In<game::FaintManager>(game)->isFaint = false;
    sm->SetPlayerEnergy(-1.0f);
    s = game.State();
    EXPECT_EQ(s["faintNumber"], 4);
    EXPECT_EQ(s["ending"], 2);
}

// A tap on a place starts the trip there.
void TapOnAPlaceGoes() {
    World game(1);
    EXPECT_TRUE(game.GoTo("store")["moving"].get<bool>());
    EXPECT_EQ(game.Arrive()["point"]["name"], "便利店");
}

// On foot the sun counts for more than at home: the walk raises the day's base and peak.
void WalkingInTheSunHeats() {
    std::vector<std::string> problems;
    const game::MapContent city = game::MapContent::Load(engine::DataFiles::Folder("content"), problems);
    EXPECT_GT(city.walkplusBasicHotness, 0.0f);
    EXPECT_GT(city.walkplusMaxHotness, 0.0f);
}

// A collapsed card shows its time, its price and the three marks; tapped, its
// description and the confirm take their place, and the confirm starts it.
void CardShowsThenExplains() {
    World game(1);
    game::LocationAction* card = Card(game, "HomeHotWater");
    ASSERT_NE(card, nullptr);
    for (const engine::Label* l : {card->timeUI, card->priceUI, card->hotUI, card->energyUI, card->waterUI}) {
        EXPECT_TRUE(Shown(l));
    }
    EXPECT_FALSE(Shown(card->detailUI));
    In<game::StatusManager>(game)->Body().water = 50.0f;  // room for the drink
    EXPECT_EQ(game.TapInPanel(game.CardPath("HomeHotWater")), "");
    EXPECT_TRUE(Shown(card->detailUI));
    EXPECT_EQ(card->detailUI->text, card->detail);
    for (const engine::Label* l : {card->timeUI, card->priceUI, card->hotUI}) EXPECT_FALSE(Shown(l));
    EXPECT_EQ(game.TapInPanel(game.CardPath("HomeHotWater") + "/ConfirmButton"), "");
    EXPECT_TRUE(game.State()["busy"].get<bool>());
}

// The legend against the marks themselves, and against a card on show.
void MarksReadAsTheLegendSays() {
    struct Case {
        int units;
        const char* marks;
    };
    for (const Case c : {Case{1, "+"}, Case{-1, "-"}, Case{4, "卌"}, Case{-4, "亖"}, Case{0, "/"}, Case{5, "卌+"},
                         Case{-8, "亖亖"}}) {
        EXPECT_EQ(game::EffectMarks::FromCount(c.units), c.marks) << c.units;
    }
    World game(1);
    const game::LocationAction* hotWater = Card(game, "HomeHotWater");
    ASSERT_NE(hotWater, nullptr);
    EXPECT_EQ(hotWater->hotUI->text.find('-'), std::string::npos) << hotWater->hotUI->text;  // it warms
    EXPECT_NE(hotWater->hotUI->text, "/");
}

// Hot water, drunk at home: the body ends warmer by the card's own change, and wetter.
void HotWaterWarms() {
    World game(1);
    game::LocationAction* card = Card(game, "HomeHotWater");
    ASSERT_NE(card, nullptr);
    std::vector<game::FourStatuses> done;
    card->OnActionDoneEvent.Add([&](game::FourStatuses fs) { done.push_back(fs); });
    game.WaitUntil(At(0, 6));
    In<game::StatusManager>(game)->Body().water = 50.0f;  // room for the drink
    game.Start("HomeHotWater");
    game.Finish();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_GT(done[0].Hotness, 0.0f);
    EXPECT_GT(done[0].Water, 0.0f);
    std::vector<std::string> problems;
    const game::LocationAction* library = Card(game, "LibraryWater");
    ASSERT_NE(library, nullptr);
    EXPECT_GT(library->fourStatuses.Hotness, 0.0f);
}

// Every cooling the note names, by its card or its delivery, lowers the body's
// temperature, and stands where the note says.
void TheNamedCoolingsCool() {
    World game(1);
    struct CardCase {
        const char* id;
        const char* name;
        const char* place;
    };
    const json places = game.State();
    for (const CardCase c : {CardCase{"HomeShower", "冲凉", "出租屋"}, CardCase{"Bath", "泡澡", "公共浴室"},
                             CardCase{"MallAircon", "蹭空调", "购物中心"}, CardCase{"StoreFridge", "蹭冷柜", "便利店"}}) {
        const game::LocationAction* card = Card(game, c.id);
        ASSERT_NE(card, nullptr) << c.id;
        EXPECT_EQ(card->ActionName, c.name);
        EXPECT_LT(card->fourStatuses.Hotness, 0.0f) << c.id;
    }
    std::vector<std::string> problems;
    const game::MapContent city = game::MapContent::Load(engine::DataFiles::Folder("content"), problems);
    const auto placeName = [&](const std::string& id) {
        for (const auto& p : city.places) {
            if (p.id == id) return p.name;
        }
        return std::string();
    };
    EXPECT_EQ(placeName("mall"), "购物中心");
    EXPECT_EQ(placeName("store"), "便利店");
    EXPECT_EQ(placeName("bath"), "公共浴室");
    const game::ItemsContent items = Items();
    for (const char* name : {"冰可乐", "冰红茶", "冰西瓜"}) {
        const auto food = std::find_if(items.foods.begin(), items.foods.end(),
                                       [&](const game::FoodData& f) { return f.name == name; });
        ASSERT_NE(food, items.foods.end()) << name;
        EXPECT_LT(food->change.Hotness, 0.0f) << name;
        EXPECT_TRUE(game.Run("tree Phone/Screen/Pages/ShopPage/Food/Content/Food_" + food->key)["ok"].get<bool>());
    }
}

// A meal and a sleep give energy; water gives water.
void EnergyAndWater() {
    World game(1);
    for (const char* id : {"HomeSleep", "SetMeal"}) EXPECT_GT(Card(game, id)->fourStatuses.Energy, 0.0f) << id;
    for (const char* id : {"HomeHotWater", "LibraryWater"}) EXPECT_GT(Card(game, id)->fourStatuses.Water, 0.0f) << id;
}

// The goods the guide names are on the shop's shelf under those names.
void TheShopSellsTheNamedGoods() {
    World game(1);
    const game::ItemsContent items = Items();
    for (const char* name : {"电风扇", "冷风扇", "遮光窗帘"}) {
        const auto item = std::find_if(items.items.begin(), items.items.end(),
                                       [&](const game::DurableItemData& d) { return d.name == name; });
        ASSERT_NE(item, items.items.end()) << name;
        EXPECT_TRUE(game.Run("tree Phone/Screen/Pages/ShopPage/Goods/Content/Item_" + item->key)["ok"].get<bool>())
            << name;
    }
    EXPECT_TRUE(game.Run("tree Phone/Screen/Pages/ShopPage/FoodTab")["ok"].get<bool>());
}

// The air conditioner is the dearest good, and owning it ends the game as a win.
void TheAirConditionerWins() {
    const game::ItemsContent items = Items();
    const auto dearest = std::max_element(
        items.items.begin(), items.items.end(),
        [](const game::DurableItemData& a, const game::DurableItemData& b) { return a.price < b.price; });
    ASSERT_NE(dearest, items.items.end());
    EXPECT_EQ(dearest->key, "AirConditioner");
    EXPECT_EQ(dearest->name, "空调");

    possess::Player p(1);
    ASSERT_TRUE(In<game::StatusManager>(p)->ChangeMoney(game::Money::FromYuan(dearest->price), game::MoneyCause::kOther));
    p.Buy("AirConditioner");
    const json s = RunUntil(p, [](const json& st) { return !st["ending"].is_null(); });
    EXPECT_EQ(s["ending"], 0);
}

// The month is won by entering day index 30: the thirtieth day, counted from 1, lived through.
void TheThirtiethDayWins() {
    EXPECT_EQ(game::SaveButton::DayText(29), "第30日");
    Loaded month(game::ClockTime(29, 18, 30), game::ClockTime(30, 12, 0), 300.0f, true);
    json s = month.game->WaitUntil(At(29, 23, 59));
    EXPECT_TRUE(s["ending"].is_null());
    s = RunUntil(*month.game, [](const json& st) { return !st["ending"].is_null(); });
    EXPECT_EQ(s["ending"], 1);
    EXPECT_GE(Now(s), At(30, 0));
}

// The home is cooler for each good that lifts it a level; the goods resell.
void GoodsCoolTheHomeAndResell() {
    const game::ItemsContent items = Items();
    ASSERT_GE(items.homeLevels.size(), 2u);
    for (std::size_t i = 1; i < items.homeLevels.size(); ++i) {
        EXPECT_LT(items.homeLevels[i].max, 0) << i;
    }
    // The air conditioner ends the game, so it never comes to the market.
    for (const game::DurableItemData& d : items.items) {
        if (d.key == "AirConditioner") continue;
        EXPECT_TRUE(d.market.resellable) << d.key;
        EXPECT_GT(d.market.lowPrice, 0.0f) << d.key;
    }
}

// Rain closes the open-air places for the day: the second day of a new game is rainy, and
// the night market, open across midnight, is shut by it.
void RainClosesPlaces() {
    World game(1);
    ASSERT_EQ(game.State()["weatherList"][1], 3);
    game.GoTo("nightmarket");
    game.Arrive();
    const json s = game.WaitUntil(At(1, 0, 30));
    ASSERT_FALSE(s["cards"].empty());
    for (const auto& c : s["cards"]) EXPECT_FALSE(c["open"].get<bool>()) << c["name"];
}

void CardMarksAndTheirLegend() {
    CardShowsThenExplains();
    MarksReadAsTheLegendSays();
}

struct Claim {
    const char* sentence;
    void (*show)();
};

const std::vector<Claim>& Table() {
    static const std::vector<Claim> table = {
        // The guide.
        {"屏幕顶部是你的钱和三条状态：体温、体力、水分。", HeaderShowsTheThreeBars},
        {"体温太高，体力和水分都会掉得更快。", HeatDrainsFaster},
        {"体力或水分见底就会晕倒，晕倒四次，游戏结束。", FourthFaintEnds},
        {"点地图上的地点就能前往。", TapOnAPlaceGoes},
        {"走在太阳底下，体温会往上窜。", WalkingInTheSunHeats},
        {"卡片写着要多久、花多少钱和三条状态的变化：“+”加一格，“-”降一格，“卌”是四个“+”，“亖”是四个“-”，“/”是不变。",
         CardMarksAndTheirLegend},
        {"点开看说明，再点确认。", CardShowsThenExplains},
        {"从睡着算起：过了20小时才能再睡，24小时提醒犯困，27小时当场睡着。", SleepCountsFromFallingAsleep},
        {"第一天过了19点才能睡，凌晨2点当场睡着。", TheFirstNight},
        {"自己上床睡醒后会自动存档。", SleepWritesTheAutomaticSave},
        {"手机里的商店能买电风扇、冷风扇、遮光窗帘这些家当，也能叫外卖。", TheShopSellsTheNamedGoods},
        {"最贵的那台空调，就是你的目标。", TheAirConditionerWins},
        {"第8天中午，房东会来收500元房租，只收这一次。", RentIsAskedOnceFromTheFirstDay},
        {"钱不够，他每天中午再来要，直到交上为止，别的什么事也不会有。", UnpaidRentIsAskedEachNoon},
        // The note.
        {"这个夏天只有一个目标：活过这个月。", TheThirtiethDayWins},
        {"能买下空调最好，熬过第30天也算赢。", TheThirtiethDayWins},
        {"体温高了就冲凉、泡澡，喝冰可乐、冰红茶，吃冰西瓜，或者去购物中心蹭空调、去便利店蹭冷柜。",
         TheNamedCoolingsCool},
        {"热水能解渴，却会让体温更高。", HotWaterWarms},
        {"体力低了就吃饭、睡觉；水分低了赶紧喝水。", EnergyAndWater},
        {"卡片上“卌”是四个“+”，“亖”是四个“-”，“/”是不变。", MarksReadAsTheLegendSays},
        {"下雨天有些地方不开门，出门前看看天气。", RainClosesPlaces},
        {"困了就回家睡。", HomeHasTheBed},
        {"从睡着算起，过了20小时才能再睡，熬到27小时会当场倒下。", SleepCountsFromFallingAsleep},
        {"自己上床睡醒会自动存档，也可以在存档页手动存到三个位置。", SaveHasThreeSlotsOfItsOwn},
        {"第8天中午交500元房租，只交一次；钱不够，房东每天中午再来要。", UnpaidRentIsAskedEachNoon},
        {"商店里的家当能让出租屋凉快些，二手市场能把用不着的东西换成钱。", GoodsCoolTheHomeAndResell},
    };
    return table;
}

}  // namespace

TEST(Claims, EveryRuleSentenceOfTheGuideAndTheNoteHasItsRow) {
    std::set<std::string> listed;
    for (const Claim& c : Table()) listed.insert(c.sentence);
    const std::vector<std::string> rules = RuleSentences();
    ASSERT_FALSE(rules.empty());
    for (const std::string& s : rules) EXPECT_TRUE(listed.count(s)) << "no row shows: " << s;
    // A row whose sentence is gone from the texts shows nothing the player reads.
    const std::set<std::string> shown(rules.begin(), rules.end());
    for (const std::string& s : listed) EXPECT_TRUE(shown.count(s)) << "not in the texts: " << s;
}

TEST(Claims, TheSentencesSplitAtFullStopsAndRuleWordsPickThem) {
    EXPECT_EQ(Sentences("甲。乙！丙？丁"), (std::vector<std::string>{"甲。", "乙！", "丙？", "丁"}));
    EXPECT_TRUE(StatesARule("第8天。"));
    EXPECT_TRUE(StatesARule("喝了体温更高。"));
    EXPECT_FALSE(StatesARule("打工挣钱，冲凉降温，吃饭喝水。"));
}

class ClaimRow : public testing::TestWithParam<std::size_t> {};

TEST_P(ClaimRow, HoldsInTheGame) {
    const Claim& c = Table()[GetParam()];
    SCOPED_TRACE(c.sentence);
    c.show();
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimRow, testing::Range<std::size_t>(0, Table().size()));
