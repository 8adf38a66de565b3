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
                // Every share has the figure's sign and is at most one fen from an even split.
                EXPECT_LE(std::llabs(share.Fen() * total - fen), total) << fen << " / " << total;
                paid += share;
            }
            EXPECT_EQ(paid, figure) << fen << " over " << total;
        }
    }
}

TEST(Money, AShareIsWhatTheStepsEarnedInWholeFenTowardZero) {
    struct Case {
        std::int64_t fen;
        int done, total;
        std::int64_t share;
    };
    const Case cases[] = {
        {8000, 1, 3, 2666},    {8000, 2, 3, 5333},   {-8000, 1, 3, -2666}, {8000, 3, 3, 8000},
        {8000, 5, 3, 8000},    {8000, 0, 3, 0},      {8000, -2, 3, 0},     {8000, 2, 0, 8000},
        {1, 479, 480, 0},      {-1, 479, 480, 0},    {Money::kMaxFen, 2147483646, 2147483647, 99999999953433},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::FromFen(c.fen).Share(c.done, c.total).Fen(), c.share) << c.fen << " " << c.done << "/" << c.total;
    }
}

TEST(Money, TextIsTheAmountExactly) {
    struct Case {
        double yuan;
        const char* text;
        const char* yuanText;
    };
    const Case cases[] = {
        {12.0, "12", "￥12"},         {3.5, "3.5", "￥3.5"},        {499.99, "499.99", "￥499.99"},
        {0.05, "0.05", "￥0.05"},     {-0.05, "-0.05", "￥0.05"},   {0.0, "0", "￥0"},
        {2999.0, "2999", "￥2999"},   {-12.34, "-12.34", "￥12.34"}, {79.99997, "80", "￥80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::FromYuan(c.yuan).Text(), c.text) << c.yuan;
        EXPECT_EQ(Money::FromYuan(c.yuan).YuanText(), c.yuanText) << c.yuan;
    }
}
