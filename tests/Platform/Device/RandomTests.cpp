/*
 * Checks the seeded generator as an instance, RandomSource, and in its shared static form, Random.
 * Integer ranges leave out their upper bound, while float ranges accept their ends in either
 * order. Fixed seeds make the sampling tests repeatable.
 */
#include "Platform/Device/Random.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace Platform {
namespace {

// Large enough that uniform draws practically cannot miss the outer 1% of a range: 0.99 to the
// power 20000 is about 1e-87.
constexpr int Draws = 20000;

TEST(Random, SameSeedGivesSameSequence) {
    RandomSource first(42);
    RandomSource second(7);
    second.InitState(42);
    for (int index = 0; index < 100; ++index) {
        // Integer and float draws alternate, so the sequences match only if both kinds advance the
        // state alike.
        ASSERT_EQ(first.Range(0, 1000), second.Range(0, 1000));
        ASSERT_EQ(first.Range(-5.0f, 5.0f), second.Range(-5.0f, 5.0f));
    }
    RandomSource other(43);
    std::vector<int> a;
    std::vector<int> b;
    for (int index = 0; index < 20; ++index) {
        a.push_back(first.Range(0, 1000000));
        b.push_back(other.Range(0, 1000000));
    }
    EXPECT_NE(a, b);
}

TEST(Random, SharedGeneratorIsSeedable) {
    Random::InitState(9);
    // Elements in braces are evaluated from left to right, so both vectors draw in the same order;
    // function arguments would not guarantee that.
    std::vector<float> first{Random::Range(0.0f, 1.0f), Random::Value(),
                             static_cast<float>(Random::Range(0, 9))};
    Random::InitState(9);
    std::vector<float> second{Random::Range(0.0f, 1.0f), Random::Value(),
                              static_cast<float>(Random::Range(0, 9))};
    EXPECT_EQ(first, second);
}

struct IntRangeCase {
    int minInclusive;
    int maxExclusive;
    std::set<int> expected;
};

TEST(Random, IntRangeExcludesItsMaximum) {
    // The last two cases are an empty and a reversed range; both yield the minimum instead of
    // failing.
    const IntRangeCase cases[] = {
        {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 6, {5}}, {4, 4, {4}}, {4, 1, {4}},
    };
    RandomSource source(1);
    for (const auto& [minInclusive, maxExclusive, expected] : cases) {
        std::set<int> seen;
        for (int index = 0; index < Draws; ++index) {
            seen.insert(source.Range(minInclusive, maxExclusive));
        }
        EXPECT_EQ(seen, expected) << "[" << minInclusive << ", " << maxExclusive << ")";
    }
}

TEST(Random, IntRangeCoversTheWholeIntSpanWithoutOverflow) {
    RandomSource source(3);
    for (int index = 0; index < 1000; ++index) {
        // The distance between these bounds is 2^32 - 1, which does not fit in an int, so
        // computing the width as an int would overflow.
        int value = source.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(value, std::numeric_limits<int>::max());
    }
}

struct FloatRangeCase {
    float first;
    float second;
};

TEST(Random, FloatRangeStaysBetweenItsEndsInEitherOrder) {
    // For {2, 2} the range has no width, so each draw must be exactly 2.
    const FloatRangeCase cases[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {-3.5f, 2.25f}, {2.0f, 2.0f}, {1e-7f, 2e-7f}};
    RandomSource source(2);
    for (const auto& [first, second] : cases) {
        const float low = std::min(first, second);
        const float high = std::max(first, second);
        // Each extreme starts at the opposite end, so draws stuck in one place cannot pass the
        // spread checks below.
        float smallest = high;
        float largest = low;
        for (int index = 0; index < Draws; ++index) {
            float value = source.Range(first, second);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LE(smallest, low + (high - low) * 0.01f) << first << ", " << second;
        EXPECT_GE(largest, high - (high - low) * 0.01f) << first << ", " << second;
    }
}

} // namespace
} // namespace Platform
