// The simulator's city is read by the game's own content readers: what the game leaves out
// or repairs in a folder, the strategies never see either.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "sim/SimCity.h"
#include "tests/engine/store/TempDirectory.h"

namespace {

void Write(const storetest::TempDirectory& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name)) << text;
}

// A two-place city with one entry of each kind the game refuses or repairs.
class SimCityFolder : public ::testing::Test {
protected:
    storetest::TempDirectory dir;

    void SetUp() override {
        ASSERT_TRUE(dir.Ok());
        Write(dir, "map.json", R"({
            "start": "home", "taxiSpeed": 4,
            "places": [
                {"id": "home", "name": "出租屋", "position": [100, 100], "PlusBasicHotness": 2},
                {"id": "store", "name": "便利店", "position": [300, 100], "airConditioned": true}
            ],
            "roads": [
                {"from": "home", "to": "store", "type": "walk", "minutes": 10},
                {"from": "home", "to": "nowhere", "type": "both", "minutes": 5}
            ]})");
        Write(dir, "actions.json", R"({
            "places": {"store": {"open": {"hours": 8, "minutes": 0}, "close": {"hours": 22, "minutes": 0}}},
            "actions": [
                {"id": "HomeSleep", "place": "home", "name": "睡觉", "duration": {"hours": 8, "minutes": 0},
                 "change": {"Energy": 70}, "sleep": true},
                {"id": "Shift", "place": "store", "name": "打工", "duration": {"hours": 2, "minutes": 0},
                 "change": {"Money": -60}},
                {"id": "Lounge", "place": "store", "name": "休息室", "duration": {"hours": 6, "minutes": 0},
                 "sleep": true},
                {"id": "Swim", "place": "beach", "name": "游泳", "duration": {"hours": 1, "minutes": 0}}
            ],
            "staffLounge": {"sleepAction": "Lounge", "workAction": "Shift", "MoneyThreshold": 120}
            })");
        Write(dir, "items.json", R"({
            "items": [
                {"id": 0, "key": "Fan", "name": "电风扇", "price": 129, "minutes": 40},
                {"id": 1, "key": "Gold", "name": "金砖", "price": 999999}
            ],
            "foods": [{"key": "Cola", "name": "可乐", "price": 4, "minutes": 15, "change": {"Water": 20}}],
            "home": {"levels": [{"item": -1}, {"item": 0, "max": -3}]}
            })");
    }
};

TEST_F(SimCityFolder, SeesTheCityAsTheGameBuildsIt) {
    const sim::SimCity city = sim::SimCity::Load(dir.Path().string());

    EXPECT_EQ(city.places, (std::vector<std::string>{"home", "store"}));
    EXPECT_EQ(city.home, "home");
    EXPECT_FLOAT_EQ(city.taxiSpeed, 4.0f);
    ASSERT_NE(city.Place("store"), nullptr);
    EXPECT_TRUE(city.Place("store")->airConditioned);
    EXPECT_TRUE(city.Place("store")->hours.limited);
    EXPECT_EQ(city.Place("store")->hours.open, 8 * 60);
    EXPECT_FLOAT_EQ(city.Place("home")->plusBasic, 2.0f);

    // The road to a place the map does not have is the game's to refuse.
    ASSERT_EQ(city.roads.size(), 1u);
    EXPECT_FALSE(city.roads[0].car);
    EXPECT_EQ(city.RouteMinutes("home", "store", false), 10);
    EXPECT_EQ(city.RouteMinutes("home", "store", true), -1);

    // A card at no place of the map is left out; the lounge opens only through the work,
    // so its card starts locked although its entry does not say so.
    EXPECT_EQ(city.Find("Swim"), nullptr);
    ASSERT_NE(city.Find("Lounge"), nullptr);
    EXPECT_TRUE(city.Find("Lounge")->locked);
    ASSERT_NE(city.Find("Shift"), nullptr);
    EXPECT_FLOAT_EQ(city.Find("Shift")->Income(), 60.0f);
    EXPECT_EQ(city.Find("HomeSleep")->minutes, 8 * 60);

    // A price past the shop's limit leaves the item out; the fan brings the first level.
    EXPECT_EQ(city.Good("Gold"), nullptr);
    ASSERT_NE(city.Good("Fan"), nullptr);
    EXPECT_EQ(city.Good("Fan")->homeLevel, 1);
    ASSERT_NE(city.Food("Cola"), nullptr);
    EXPECT_FLOAT_EQ(city.Food("Cola")->price, 4.0f);
    EXPECT_FLOAT_EQ(city.Food("Cola")->water, 20.0f);
}

TEST(SimCity, AnEmptyFolderGivesTheGamesFallbackCity) {
    storetest::TempDirectory empty;
    ASSERT_TRUE(empty.Ok());
    const sim::SimCity city = sim::SimCity::Load(empty.Path().string());
    // The game still starts in a one-room city with a bed and hot water, and so does
    // the simulated player; there is no shop.
    ASSERT_EQ(city.places.size(), 1u);
    EXPECT_EQ(city.home, city.places[0]);
    ASSERT_FALSE(city.cards.empty());
    for (const sim::SimCard& c : city.cards) EXPECT_EQ(c.place, city.home) << c.id;
    EXPECT_TRUE(city.goods.empty());
    EXPECT_TRUE(city.foods.empty());
}

}  // namespace
