/*
 * Checks two random sources: Random, a shared static generator seeded through InitState, and
 * SystemRandom, whose objects carry their own sequence. Fixed seeds make the statistical checks
 * repeatable. An unseeded SystemRandom takes its seed from Random, so InitState must come first
 * where its output has to repeat.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Platform::detail {
float RandomUnitFromBits(uint32_t bits);  // the engine's mapping of raw bits to [0, 1]
}

namespace {

using Platform::Random;
using Platform::SystemRandom;

TEST(RandomTest, ValueReachesBothEndsAndStaysInside) {
    EXPECT_EQ(Platform::detail::RandomUnitFromBits(0u), 0.0f);
    EXPECT_EQ(Platform::detail::RandomUnitFromBits(0xFFFFFFFFu), 1.0f);
    // Without its low 8 bits this is 0xFFFFFE, one below the highest 24-bit value, so inputs
    // merely near the top must not round up to 1.
    EXPECT_LT(Platform::detail::RandomUnitFromBits(0xFFFFFEFFu), 1.0f);
    Random::InitState(1);
    // Each starts at the opposite end, so the draws have to pull them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, SameSeedSameSequenceForBothSources) {
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) out.push_back(Random::Value());
        for (int i = 0; i < 20; ++i) out.push_back(Random::Range(-5, 50));
        // Built after 40 draws from Random, so its numbers repeat only if the seed and all earlier
        // draws do.
        SystemRandom system;  // seeded from the engine source
        for (int i = 0; i < 20; ++i) out.push_back(system.NextDouble());
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    SystemRandom a(7), b(7), c(8);
    for (int i = 0; i < 20; ++i) {
        int32_t va = a.Next();
        EXPECT_EQ(va, b.Next());
        (void)c.Next();
    }
    EXPECT_NE(SystemRandom(7).Next(), SystemRandom(8).Next());
}

TEST(RandomTest, IntRangesExcludeTheirTopAndCoverTheRest) {
    Random::InitState(3);
    struct Case {
        int Min, Max;
    };
    for (Case c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}}) {
        std::vector<int> seen(static_cast<size_t>(c.Max - c.Min), 0);
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.Min, c.Max);
            // These assertions end the test before a stray value could index outside the vector.
            ASSERT_GE(v, c.Min);
            ASSERT_LT(v, c.Max);
            ++seen[static_cast<size_t>(v - c.Min)];
        }
        // The bar is half the even share: for -3 to 4 there are 7 values, so each must appear more
        // than 2000 / 7 / 2 = 142 times.
        for (int n : seen) EXPECT_GT(n, 2000 / static_cast<int>(seen.size()) / 2);  // roughly uniform
    }
    // An empty or reversed range returns its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in a signed 32-bit int.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::InitState(4);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(-2.5f, 7.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.0f);
        float r = Random::Range(3.0f, 1.0f);  // reversed bounds stay between them
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SystemRandomRanges) {
    SystemRandom rng(11);
    bool sawZero = false;
    for (int i = 0; i < 20000; ++i) {
        double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        // Unlike Random::Value, 1 is excluded here.
        ASSERT_LT(d, 1.0);
        int32_t n = rng.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, INT32_MAX);
        int32_t m = rng.Next(3);
        ASSERT_GE(m, 0);
        ASSERT_LT(m, 3);
        sawZero |= m == 0;
        int32_t r = rng.Next(-2, 2);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 2);
        int32_t wide = rng.Next(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
    }
    EXPECT_TRUE(sawZero);
    // A top of zero or less gives 0, while equal or reversed bounds give the first one.
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(-4), 0);
    EXPECT_EQ(rng.Next(9, 9), 9);
    EXPECT_EQ(rng.Next(9, 1), 9);
}

}  // namespace
