// The guide can be tapped through while the chat is still flying into the phone; the game
// then starts for good, and the driver's state says the introduction is over.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using world::World;

TEST(IntroFlyIn, TappingThroughTheGuideDuringTheFlyInEndsTheIntro) {
    const storetest::TempDirectory folder;
    World game(4, false, {folder.Path().string(), true});
    json s = game.State();
    for (int i = 0; i < 2000 && !s["intro"].is_null() && s["intro"]["step"] == "conversation"; ++i) {
        game.Run("frames 1");
        s = game.State();
    }
    ASSERT_EQ(s["intro"]["step"], "transition");
    game.Run("frames 2");  // the guide has begun to fade in
    ASSERT_EQ(game.State()["intro"]["step"], "transition");
    int taps = 0;
    while (!game.State()["intro"].is_null() && taps < 20) {
        ASSERT_EQ(game.Tap("Guide/TapArea"), "");
        ++taps;
    }
    EXPECT_TRUE(game.State()["intro"].is_null());
    // The rest of the fly-in's time, and more.
    game.Run("seconds 3");
    s = game.State();
    EXPECT_TRUE(s["intro"].is_null()) << s["intro"].dump();
    EXPECT_TRUE(s["naturalPass"].get<bool>());
    EXPECT_FALSE(game.Visible("Guide/TapArea"));
    EXPECT_FALSE(game.Visible("Intro/SkipButton"));
}
