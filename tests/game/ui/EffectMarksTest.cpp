// The effect marks every card, good and delivery writes: "+" per unit, "卌" per four,
// "-" and "亖" for losses, "/" for none.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/ui/EffectMarks.h"

namespace {

using game::EffectMarks;

TEST(EffectMarks, WholeUnitsFoldIntoFours) {
    struct Case {
        int units;
        std::string marks;
    };
    const std::string dozenGains = "卌卌卌卌卌卌卌卌卌卌卌卌";
    const std::string dozenLosses = "亖亖亖亖亖亖亖亖亖亖亖亖";
    const std::vector<Case> cases = {
        {0, "/"},   {1, "+"},    {2, "++"},     {3, "+++"},    {4, "卌"}, {5, "卌+"},
        {-1, "-"},  {-2, "--"},  {-3, "---"},   {-4, "亖"},    {-5, "亖-"},
        {8, "卌卌"}, {-8, "亖亖"}, {11, "卌卌+++"}, {47, "卌卌卌卌卌卌卌卌卌卌卌+++"},
        // The count stops at a dozen fours either way, even at the ends of int.
        {48, dozenGains}, {49, dozenGains}, {std::numeric_limits<int>::max(), dozenGains},
        {-48, dozenLosses}, {std::numeric_limits<int>::min(), dozenLosses},
    };
    for (const Case& c : cases) EXPECT_EQ(EffectMarks::FromCount(c.units), c.marks) << c.units;
}

TEST(EffectMarks, AmountsCountEveryStartedUnit) {
    struct Case {
        float value;
        float scale;
        std::string marks;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {10.0f, 10.0f, "+"},      {10.5f, 10.0f, "++"},   {40.0f, 10.0f, "卌"},   {41.0f, 10.0f, "卌+"},
        {-10.0f, 10.0f, "-"},     {-40.0f, 10.0f, "亖"},  {-41.0f, 10.0f, "亖-"},
        // Past one four, the rest folds too: eight started units are two fours.
        {75.0f, 10.0f, "卌卌"},   {-75.0f, 10.0f, "亖亖"}, {71.0f, 10.0f, "卌卌"},  {70.0f, 10.0f, "卌+++"},
        // The smallest gain shows; a loss under 0.01 is no change.
        {0.005f, 10.0f, "+"},     {0.0f, 10.0f, "/"},     {-0.005f, 10.0f, "/"},  {-0.01f, 10.0f, "-"},
        // Nothing sensible to count.
        {25.0f, 0.0f, "/"},       {25.0f, -1.0f, "/"},    {nan, 10.0f, "/"},      {inf, 10.0f, "/"},
        {25.0f, nan, "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(EffectMarks::FromValue(c.value, c.scale), c.marks) << c.value << "/" << c.scale;
    // A wild amount stops at a dozen fours, the same as a wild count.
    EXPECT_EQ(EffectMarks::FromValue(1.0e9f, 10.0f), EffectMarks::FromCount(1000));
    EXPECT_EQ(EffectMarks::FromValue(-1.0e9f, 10.0f), EffectMarks::FromCount(-1000));
}

}  // namespace
