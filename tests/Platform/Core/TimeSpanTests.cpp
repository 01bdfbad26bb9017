/*
 * Pins down the arithmetic and text forms of TimeSpan. One tick is 100 nanoseconds, so 1.5
 * milliseconds make 15,000 ticks. Component getters give the signed remainder for one unit,
 * whereas the Total getters express the whole span in that unit. Results that do not fit throw
 * instead of wrapping round.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/TimeSpan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace Platform {
namespace {

TEST(TimeSpan, ComponentsTruncateTowardZeroForPositiveAndNegativeSpans) {
    struct Case {
        TimeSpan Span;
        int Days, Hours, Minutes, Seconds, Milliseconds;
        double TotalSeconds;
    };
    // For -90.5 seconds the whole minutes are -1, which leaves -30 seconds and -500 milliseconds.
    // Rounding down instead of toward zero would give -2 minutes.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5, 93784.005},
        {TimeSpan(0, 5, 7, 9), 0, 5, 7, 9, 0, 18429.0},
        {TimeSpan::FromSeconds(-90.5), 0, 0, -1, -30, -500, -90.5},
        {-TimeSpan(2, 0, 0, 1), -2, 0, 0, -1, 0, -172801.0},
        {TimeSpan(0, 0, 0, 0, 999), 0, 0, 0, 0, 999, 0.999},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Span.ToString());
        EXPECT_EQ(test.Span.Days(), test.Days);
        EXPECT_EQ(test.Span.Hours(), test.Hours);
        EXPECT_EQ(test.Span.Minutes(), test.Minutes);
        EXPECT_EQ(test.Span.Seconds(), test.Seconds);
        EXPECT_EQ(test.Span.Milliseconds(), test.Milliseconds);
        EXPECT_DOUBLE_EQ(test.Span.TotalSeconds(), test.TotalSeconds);
    }
    EXPECT_EQ(TimeSpan::FromSeconds(-90.5).Duration(), TimeSpan::FromSeconds(90.5));
}

TEST(TimeSpan, FactoriesAreExactToTheTick) {
    EXPECT_EQ(TimeSpan::FromMinutes(5).Ticks(), 3'000'000'000);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0000001).Ticks(), 1);
    // A component may exceed its usual range and carries over: 90 seconds become 1 minute and 30
    // seconds.
    EXPECT_EQ(TimeSpan(0, 0, 0, 90).Minutes(), 1);
    EXPECT_DOUBLE_EQ(TimeSpan(12, 0, 0).TotalDays(), 0.5);
}

TEST(TimeSpan, RefusesOverflowAndNotANumber) {
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowException);
    EXPECT_THROW(TimeSpan::FromDays(-1e20), OverflowException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowException);
    // The minimum is one tick further from zero than the maximum, so it has no positive
    // counterpart and both negation and Duration must throw.
    EXPECT_THROW(-TimeSpan::MinValue(), OverflowException);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), OverflowException);
    // Too many days for the tick range; the constructor reports this as a bad argument, unlike the
    // factories and operators above.
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0), ArgumentOutOfRangeException);
}

TEST(TimeSpan, FormatsConstantAndCustomForms) {
    struct Case {
        TimeSpan Span;
        std::string Format;
        std::string Expected;
    };
    // The constant form shows days and a seven-digit fraction only when they are not zero. In
    // custom forms, f keeps trailing zeros and F drops them, so 340 milliseconds give 340 or 34;
    // when F leaves no digits, the dot before it goes too.
    const Case cases[] = {
        {TimeSpan(1, 2, 3), "", "01:02:03"},
        {TimeSpan(1, 2, 3, 4, 5), "c", "1.02:03:04.0050000"},
        {TimeSpan::FromSeconds(-90.5), "", "-00:01:30.5000000"},
        {TimeSpan::MinValue(), "", "-10675199.02:48:05.4775808"},
        {TimeSpan(0, 5, 7, 9), "hh\\:mm\\:ss", "05:07:09"},
        {TimeSpan(0, 5, 7, 9), "hh:mm:ss", "05:07:09"},
        // Custom forms show components only: the days and the sign are dropped.
        {TimeSpan(1, 2, 0, 0), "hh\\:mm\\:ss", "02:00:00"},
        {-TimeSpan(1, 2, 3), "hh\\:mm\\:ss", "01:02:03"},
        {TimeSpan(3, 4, 5, 6), "d\\.hh", "3.04"},
        {TimeSpan(3, 4, 5, 6), "dd' days'", "03 days"},
        {TimeSpan(0, 0, 1, 2, 340), "m\\:ss\\.fff", "1:02.340"},
        {TimeSpan(0, 0, 1, 2, 340), "m\\:ss\\.FFF", "1:02.34"},
        {TimeSpan(0, 0, 1, 2, 0), "m\\:ss\\.FFF", "1:02"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.Span.ToString(test.Format), test.Expected) << "format \"" << test.Format << '"';
    }
}

TEST(TimeSpan, RejectsUnknownOrOverlongSpecifiers) {
    // Covers an unknown letter, runs longer than their specifier allows, a final backslash with
    // nothing to escape and a quote that is never closed.
    for (const char* format : {"x", "hhh", "mmm", "ddddddddd", "ffffffff", "hh\\", "'open"}) {
        EXPECT_THROW(TimeSpan(1, 2, 3).ToString(format), FormatException) << format;
    }
}

} // namespace
} // namespace Platform
