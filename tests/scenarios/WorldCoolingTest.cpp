// The cooled rooms as a player meets them: a new game's first day is overcast and its
// second rainy, the days on which air conditioning used to chill a visitor to the bone.
#include <gtest/gtest.h>

#include "tests/scenarios/WorldScenario.h"

using namespace world;

namespace {

constexpr int kOvercast = 2;
constexpr int kRain = 3;

}  // namespace

// A morning walk to the mall and an idle day inside, on the overcast first day and the
// rainy second one: the body stays comfortable, no cold warning comes, and the rest
// gives energy back rather than taking it.
TEST(Cooling, AnIdleDayInTheMallIsComfortableOnOvercastAndRainyDays) {
    World game(1);
    const json start = game.State();
    ASSERT_EQ(start["weatherList"][0], kOvercast);
    ASSERT_EQ(start["weatherList"][1], kRain);
    const std::string coldWarning = "检测到您体温过低，请注意保温！";

    for (const int day : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "day " << day);
        if (day == 1) {
            // Home for the night and the compulsory sleep, back in the morning.
            game.GoTo("home");
            game.Arrive();
            // The compulsory bedtime at 2:00 puts the player to sleep on the spot; the
            // night is slept through before the morning's waits.
            game.WaitUntil(At(1, 1, 55));
            for (int i = 0; i < 1000 && !game.State()["busy"].get<bool>(); ++i) game.Run("frames 1");
            game.Finish();
            game.Run("seconds 2");  // the black fades away
            // A glass of hot water every forty minutes after waking fills the body up
            // for the day out.
            for (int glass = 0; glass < 3; ++glass) {
                game.WaitUntil(At(1, 8, 40 * glass));
                game.Start("HomeHotWater");
                game.Finish();
            }
            game.WaitUntil(At(1, 9, 40));
        } else {
            game.WaitUntil(At(0, 9, 40));
        }
        game.GoTo("mall");
        const json arrived = game.Arrive();
        ASSERT_EQ(arrived["point"]["name"], "购物中心");
        const float energyBefore = Energy(arrived);
        for (int hour = 12; hour <= 21; ++hour) {
            const json s = game.WaitUntil(At(day, hour));
            const float body = s["statues"]["Hotness"].get<float>();
            EXPECT_GE(body, 20.0f) << hour << ":00";
            EXPECT_LE(body, 27.0f) << hour << ":00";
            EXPECT_EQ(s["faintNumber"], 0);
        }
        EXPECT_GE(Energy(game.State()), energyBefore);
    }
    EXPECT_EQ(game.CountMessages(coldWarning), 0);
}
