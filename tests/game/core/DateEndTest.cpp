#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/world/DateEnd.h"
#include "game/core/GameEnd.h"
#include "game/world/LocationAction.h"

using game::DateEnd;
using game::FourStatuses;
using game::GameEnd;
using game::LocationAction;

namespace {

// Plays dates in a fresh game until the ending starts; returns the date that started it,
// or 0 when none of `dates` did.
int DateThatEnds(std::uint32_t seed, int dates, int datesBefore = 0) {
    game::GameState state;  // outlives the scene, as the scene's own does
    engine::Scene scene("Test", nullptr, seed);
    auto* end = scene.CreateNode("End")->AddComponent<GameEnd>();
    auto* date = scene.CreateNode("Card_Date")->AddComponent<LocationAction>();
    auto* dateEnd = scene.CreateNode("DateEnd")->AddComponent<DateEnd>();
    dateEnd->gameEnd = end;
    dateEnd->dateAction = date;
    dateEnd->state = &state;
    dateEnd->DateSum() = datesBefore;
    scene.Begin();
    for (int d = 1; d <= dates; ++d) {
        date->ActionCallBack(FourStatuses{0.0f, 0.0f, -10.0f, -5.0f});  // the date's activity stops
        if (end->IsEnd) return d;
    }
    EXPECT_EQ(dateEnd->DateSum(), datesBefore + dates);
    return 0;
}

}  // namespace

TEST(DateEnd, LuckStartsWithTheSixthDateAtOnePercent) {
    constexpr int kGames = 2000;
    std::vector<int> endedAt(31, 0);
    for (int g = 0; g < kGames; ++g) ++endedAt[static_cast<std::size_t>(DateThatEnds(1000u + g, 30))];
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(endedAt[static_cast<std::size_t>(d)], 0) << "date " << d;
    // One in a hundred at the sixth date (20 expected), and 1 - 0.99^25 = 22 % of games
    // by the thirtieth (444 expected); the bounds are over six standard deviations wide.
    EXPECT_GE(endedAt[6], 4);
    EXPECT_LE(endedAt[6], 40);
    int ended = 0;
    for (int d = 1; d <= 30; ++d) ended += endedAt[static_cast<std::size_t>(d)];
    EXPECT_GE(ended, 340);
    EXPECT_LE(ended, 550);
}

TEST(DateEnd, ASavedCountCarriesOn) {
    // With five dates already behind, the very next one can be the lucky one.
    int endedFirst = 0;
    for (std::uint32_t g = 0; g < 2000; ++g) endedFirst += DateThatEnds(5000u + g, 1, 5) == 1 ? 1 : 0;
    EXPECT_GE(endedFirst, 4);
    EXPECT_LE(endedFirst, 40);
}
