#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/state/Money.h"

using game::Money;

TEST(Money, AYuanFigureRoundsToTheNearestFen) {
    struct Case {
        double yuan;
        std::int64_t fen;
    };
    const Case cases[] = {
        {80.0, 8000},
        {79.99997, 8000},                 // a float pay summed over frames
        {159.99993896484375, 16000},      // two of them, as an old record holds them
        {499.99, 49999},
        {static_cast<float>(499.99), 49999},  // the same figure after a trip through float
        {0.125, 13},                      // halves go away from zero
        {-0.125, -13},
        {0.004, 0},
        {-0.006, -1},
        {-12.5, -1250},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, Money::kMaxFen},
        {-std::numeric_limits<double>::infinity(), -Money::kMaxFen},
    };
    for (const Case& c : cases) EXPECT_EQ(Money::FromYuan(c.yuan).Fen(), c.fen) << c.yuan;
}

TEST(Money, ArithmeticAndComparisonAreExact) {
    Money sum;
    for (int i = 0; i < 10; ++i) sum += Money::FromYuan(0.1);
    EXPECT_EQ(sum, Money::FromYuan(1.0));
    EXPECT_EQ(Money::FromYuan(500.0) - Money::FromYuan(0.01), Money::FromYuan(499.99));
    EXPECT_LT(Money::FromYuan(499.99), Money::FromYuan(500.0));
    EXPECT_EQ(-Money::FromYuan(3.5), Money::FromYuan(-3.5));
    EXPECT_EQ(Money::FromYuan(-3.5).Abs(), Money::FromYuan(3.5));
    EXPECT_DOUBLE_EQ(Money::FromFen(15999).ToYuan(), 159.99);
    // Saturates at the ends rather than wrapping.
    EXPECT_EQ((Money::FromFen(Money::kMaxFen) + Money::FromFen(1)).Fen(), Money::kMaxFen);
}

// A pay spread over the steps of a pass: each step's share is the figure's share of the
// steps done so far less what was paid before, and the shares add up to the figure exactly.
TEST(Money, SharesOverAnyNumberOfStepsAddUpToTheFigure) {
    const std::int64_t figures[] = {8000, -4500, 1, -1, 9999, -299900, 0, 15000};
    const int steps[] = {1, 2, 3, 7, 13, 60, 97, 480};
    for (const std::int64_t fen : figures) {
        const Money figure = Money::FromFen(fen);
        for (const int total : steps) {
            Money paid;
            for (int done = 1; done <= total; ++done) {
                const Money share = figure.Share(done, total) - figure.Share(done - 1, total);
                // Every share is at most one unit from an even split: a jiao for a figure of
                // whole jiao, whose shares are whole jiao too, else a fen.
                const std::int64_t unit = fen % 10 == 0 ? 10 : 1;
                EXPECT_EQ(share.Fen() % unit, 0) << fen << " / " << total;
                EXPECT_LE(std::llabs(share.Fen() * total - fen), unit * total) << fen << " / " << total;
                paid += share;
            }
            EXPECT_EQ(paid, figure) << fen << " over " << total;
        }
    }
}

// A figure of whole jiao is shared in whole jiao, so a pay over a pass keeps the balance what
// the header's one decimal shows; any other figure in whole fen. Both toward zero.
TEST(Money, AShareIsWhatTheStepsEarnedInWholeUnitsTowardZero) {
    struct Case {
        std::int64_t fen;
        int done, total;
        std::int64_t share;
    };
    const Case cases[] = {
        {8000, 1, 3, 2660},    {8000, 2, 3, 5330},   {-8000, 1, 3, -2660}, {8000, 3, 3, 8000},
        {8000, 5, 3, 8000},    {8000, 0, 3, 0},      {8000, -2, 3, 0},     {8000, 2, 0, 8000},
        {8001, 1, 3, 2667},    {7, 1, 3, 2},         {1, 479, 480, 0},     {-1, 479, 480, 0},
        {10, 479, 480, 0},     {Money::kMaxFen, 2147483646, 2147483647, 99999999953430},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::FromFen(c.fen).Share(c.done, c.total).Fen(), c.share) << c.fen << " " << c.done << "/" << c.total;
    }
}

// The three texts the game shows: the header's balance (one decimal always), a price (one
// decimal only when the fraction is worth showing) and a save slot's whole yuan. A half jiao goes
// to the even jiao, as a printed number's one decimal place did (7.25 reads 7.2).
TEST(Money, TextsOfTheBalanceAPriceAndAWholeAmount) {
    struct Case {
        double yuan;
        const char* balance;
        const char* price;
        const char* yuanText;
        const char* whole;
    };
    const Case cases[] = {
        {12.0, "12.0", "12", "￥12", "12"},           {3.5, "3.5", "3.5", "￥3.5", "4"},
        {499.99, "500.0", "500", "￥500", "500"},     {0.05, "0.0", "0", "￥0", "0"},
        {-0.05, "0.0", "0", "￥0", "0"},            {0.0, "0.0", "0", "￥0", "0"},
        {12.05, "12.0", "12", "￥12", "12"},          {12.1, "12.1", "12", "￥12", "12"},
        {12.11, "12.1", "12.1", "￥12.1", "12"},      {12.96, "13.0", "13", "￥13", "13"},
        {7.25, "7.2", "7.2", "￥7.2", "7"},           {7.35, "7.4", "7.4", "￥7.4", "7"},
        {-12.34, "-12.3", "-12.3", "￥12.3", "-12"},  {79.99997, "80.0", "80", "￥80", "80"},
        {234.5, "234.5", "234.5", "￥234.5", "235"},
    };
    for (const Case& c : cases) {
        const Money m = Money::FromYuan(c.yuan);
        EXPECT_EQ(m.BalanceText(), c.balance) << c.yuan;
        EXPECT_EQ(m.Text(), c.price) << c.yuan;
        EXPECT_EQ(m.YuanText(), c.yuanText) << c.yuan;
        EXPECT_EQ(m.WholeText(), c.whole) << c.yuan;
    }
}

TEST(Money, ToJiaoIsTheNearestJiaoAHalfToTheEven) {
    struct Case {
        std::int64_t fen, jiao;
    };
    const Case cases[] = {{0, 0}, {4, 0}, {5, 0}, {6, 10}, {15, 20}, {25, 20}, {-15, -20}, {-6, -10}, {8987, 8990}};
    for (const Case& c : cases) EXPECT_EQ(Money::FromFen(c.fen).ToJiao().Fen(), c.jiao) << c.fen;
}
