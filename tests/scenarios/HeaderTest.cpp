// The phone header's statuses in the real game scene: the balance, the three bars, the
// face and the clock, after a new game, a loaded one, a pay spread over a shift and a
// change made directly, each read off the header's own nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/store/DefaultStore.h"
#include "engine/ui/Image.h"
#include "game/core/StatusManager.h"
#include "game/persistence/SaveData.h"
#include "game/state/Money.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/FoundInScene.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;
using foundinscene::Found;
using foundinscene::SceneOf;

namespace {

const std::string kHeader = "Phone/Screen/Header/";

// What the header shows, read off its nodes.
struct Shown {
    std::string money;
    std::string clock;
    std::string face;
    float hot = -1.0f;
    float energy = -1.0f;
    float water = -1.0f;
};

float Fill(World& game, const std::string& bar) {
    const engine::Node* node = SceneOf(game).Find(kHeader + bar + "/Track/Fill");
    const auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (!image) ADD_FAILURE() << "no fill under " << bar;
    return image ? image->fillAmount() : -1.0f;
}

std::string Text(World& game, const std::string& path, const char* member) {
    const json r = game.Run("tree " + kHeader + path);
    if (!r["ok"].get<bool>()) ADD_FAILURE() << path << ": " << r.dump();
    return r["ok"].get<bool>() ? r["tree"].value(member, std::string()) : std::string();
}

Shown Header(World& game) {
    Shown s;
    s.money = Text(game, "Money", "text");
    s.clock = Text(game, "ClockText", "text");
    s.face = Text(game, "Face", "sprite");
    s.hot = Fill(game, "HotBar");
    s.energy = Fill(game, "EnergyBar");
    s.water = Fill(game, "WaterBar");
    return s;
}

// The header against the driver's state of the same frame: the balance to its jiao, the
// bars as the rules' figures put them (12..36 degrees, 0..100).
void ExpectHeaderShowsState(World& game) {
    const json s = game.State();
    const Shown h = Header(game);
    EXPECT_EQ(h.money, game::Money::FromYuan(Money(s)).BalanceText());
    const float hot = s["statues"]["Hotness"].get<float>();
    EXPECT_NEAR(h.hot, std::clamp((hot - 12.0f) / 24.0f, 0.0f, 1.0f), 1e-5f);
    EXPECT_NEAR(h.energy, Energy(s) / 100.0f, 1e-5f);
    EXPECT_NEAR(h.water, Water(s) / 100.0f, 1e-5f);
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02d:%d0", s["time"]["hours"].get<int>(), s["time"]["minutes"].get<int>() / 10);
    EXPECT_EQ(h.clock.substr(0, 5), clock);
}

}  // namespace

TEST(Header, ANewGameShowsTheStartingStatuses) {
    World game;
    const Shown h = Header(game);
    EXPECT_EQ(h.money, "200.0");
    EXPECT_EQ(h.clock, "05:00 6月23日 周日");
    EXPECT_EQ(h.face, "face_ok");  // 18 degrees
    EXPECT_FLOAT_EQ(h.hot, (18.0f - 12.0f) / 24.0f);
    EXPECT_FLOAT_EQ(h.energy, 1.0f);
    EXPECT_FLOAT_EQ(h.water, 1.0f);
}

// A loaded game's header is the record's, from its first frame, although no figure was
// changed to get there.
TEST(Header, ALoadedGameShowsTheRecordsStatuses) {
    const storetest::TempDirectory folder;
    game::SaveData record;
    record.playerPrefsKey = "AutoSave";
    record.IsSaved = true;
    record.BasicHotness = 18.0f;
    record.statues = {180.5f, 30.0f, 70.0f, 65.0f};
    record._cTime = game::ClockTime(3, 19, 30);
    record.weatherList.assign(35, game::WeatherType::sunny);
    record.nowPointIndex = HomeIndex();
    {
        const engine::OpenedStore opened = engine::OpenStoreInDirectory(folder.Path().string());
        ASSERT_TRUE(opened.store->SetString("AutoSave", record.ToJson()));
    }
    World game(3, false, {folder.Path().string(), true});
    ASSERT_TRUE(game.State()["intro"].is_null());  // loaded, not a new game
    const Shown h = Header(game);
    EXPECT_EQ(h.money, "180.5");
    EXPECT_EQ(h.clock, "19:30 6月26日 周三");
    EXPECT_EQ(h.face, "face_hot");  // 30 degrees
    EXPECT_FLOAT_EQ(h.hot, (30.0f - 12.0f) / 24.0f);
    EXPECT_FLOAT_EQ(h.energy, 0.7f);
    EXPECT_FLOAT_EQ(h.water, 0.65f);
}

// The kitchen shift pays 80 over its four hours: frame by frame, the header shows the
// balance and the body the shift has reached so far, and at its end the whole pay.
TEST(Header, APaySpreadOverAShiftShowsAtEveryStep) {
    World game;
    game.GoTo("fastfood");
    const json arrived = game.Arrive();
    const float before = Money(arrived);
    game.Start("KitchenShift");
    int checks = 0;
    for (json s = game.State(); s["busy"].get<bool>() && checks < 400; s = game.State()) {
        game.Run("frames 7");
        ExpectHeaderShowsState(game);
        ++checks;
    }
    const json done = game.Finish();
    ASSERT_GT(checks, 5);
    EXPECT_NEAR(Money(done), before + 80.0f, 0.001f);
    ExpectHeaderShowsState(game);
}

// A change made straight through the status manager, as a rule makes it, or stored
// outright: the header shows it before the next frame.
TEST(Header, ADirectChangeShowsAtOnce) {
    World game;
    game.Run("frames 1");
    game::StatusManager& sm = Found<game::StatusManager>(SceneOf(game));
    sm.SetPlayerWater(12.0f);
    sm.SetPlayerHotness(35.0f);
    sm.StoreMoney(game::Money::FromYuan(77.7f));
    sm.Set_cTime(game::ClockTime(6, 8, 40));
    const Shown h = Header(game);
    EXPECT_FLOAT_EQ(h.water, 0.12f);
    EXPECT_FLOAT_EQ(h.hot, (35.0f - 12.0f) / 24.0f);
    EXPECT_EQ(h.face, "face_dizzy");
    EXPECT_EQ(h.money, "77.7");
    EXPECT_EQ(h.clock, "08:40 6月29日 周六");
}
