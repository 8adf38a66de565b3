/*
 * Checks the bounds, spread and repeatability of random draws. Integer ranges exclude the upper
 * bound while real ranges include it, and an empty or reversed integer range returns its minimum.
 * Fixed seeds make the statistical checks give the same result on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

namespace {

TEST(Random, IntegerRangeReachesEveryValueAndNeverTheUpperBound) {
    // The cases cover ranges across zero, a single value, and both limits of int, where careless
    // arithmetic would overflow.
    const struct {
        int min, maxExclusive;
    } cases[] = {{0, 2}, {-3, 4}, {10, 11}, {0, 31}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random random(7);
    for (const auto& c : cases) {
        std::map<int, int> seen;
        // The widest case has 31 values, about 129 draws for each, so missing one by chance is
        // very unlikely.
        for (int i = 0; i < 4000; ++i) {
            const int v = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            ++seen[v];
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.maxExclusive - c.min)) << c.min;
    }
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // The difference of these bounds does not fit in an int, so the range must be recognised as
    // empty without that subtraction.
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, TheWidestIntegerRangeStaysInsideIt) {
    Random random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width is 2^32 - 1, too large for an int. Seeing both signs shows that the draws are
        // not confined to one half.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntegerRangeIsEvenlySpread) {
    Random random(11);
    std::vector<int> counts(6, 0);
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 6))];
    // Each face expects 10000 draws and may be off by 500, more than five standard deviations of
    // about 91.
    for (const int n : counts) EXPECT_NEAR(n, kDraws / 6, kDraws / 6 / 20);
}

TEST(Random, RealRangeIncludesBothEnds) {
    Random random(5);
    // Between two neighbouring floats every draw is one end or the other.
    const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 200; ++i) {
        const float v = random.Range(lo, hi);
        ASSERT_TRUE(v == lo || v == hi) << v;
        (v == lo ? sawLo : sawHi) = true;
    }
    EXPECT_TRUE(sawLo && sawHi);

    for (int i = 0; i < 10000; ++i) {
        const float v = random.Range(-2.5f, 7.25f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.25f);
    }
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    // Each extreme starts at the opposite end, so the draws themselves must move it.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Value();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(20240623), b(20240623), c(20240624);
    std::vector<float> first, again, other;
    for (int i = 0; i < 50; ++i) {
        first.push_back(static_cast<float>(a.Range(0, 1000)) + a.Range(0.0f, 1.0f));
        again.push_back(static_cast<float>(b.Range(0, 1000)) + b.Range(0.0f, 1.0f));
        other.push_back(static_cast<float>(c.Range(0, 1000)) + c.Range(0.0f, 1.0f));
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    // Reseeding must discard the state left by the 100 draws a has already made.
    a.Seed(20240623);
    std::vector<float> reseeded;
    for (int i = 0; i < 50; ++i) reseeded.push_back(static_cast<float>(a.Range(0, 1000)) + a.Range(0.0f, 1.0f));
    EXPECT_EQ(reseeded, first);
}

}  // namespace
