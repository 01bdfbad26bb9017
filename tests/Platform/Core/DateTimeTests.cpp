/*
 * Checks a date-time value made of a tick count, starting at 1 January of year 1, and a kind that
 * says UTC, local or unspecified. Many tests are tables whose rows pair an input with its expected
 * result and run through one loop. Results that depend on the machine's zone or clock are pinned
 * by scoped overrides, which give back the previous setting when destroyed. The fixture sets the
 * local zone to UTC+02:00, so local times in its tests are two hours ahead of UTC. Equality looks
 * at ticks alone, which is why kinds are checked separately.
 */
#include "Platform/Core/DateTime.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Core/TimeZoneInfo.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {
namespace {

// Every test here runs in a zone of its own choosing, never the machine's.
class DateTimeTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the override covers exactly one test body
    // and is undone after it.
    ScopedLocalTimeZoneOverride _localZone{TimeZoneInfo::FixedOffset(TimeSpan(2, 0, 0))};
};

TEST_F(DateTimeTest, TicksMatchKnownDates) {
    struct Case {
        DateTime Value;
        std::int64_t Ticks;
    };
    // A millisecond is 10'000 ticks. One second and 5 ms after the start of 2024 therefore adds
    // 10'000'000 + 50'000 = 10'050'000. The last row stops 9'999 ticks short of the maximum
    // because the constructor goes no finer than milliseconds. The Unix epoch appears twice, so
    // that the constant is itself checked against a literal.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), DateTime::UnixEpochTicks},
        {DateTime(1970, 1, 1), 621'355'968'000'000'000},
        {DateTime(2024, 1, 1), 638'396'640'000'000'000},
        {DateTime(2024, 1, 1, 0, 0, 1, 5), 638'396'640'010'050'000},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxTicks - 9'999},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.Value.Ticks(), test.Ticks) << test.Value;
    }
}

TEST_F(DateTimeTest, ComponentsRoundTripThroughTicks) {
    const DateTime value(2024, 3, 5, 22, 7, 9, 123, DateTimeKind::Utc);
    // Built from ticks and kind alone, so the components below must be calculated back from the
    // tick count.
    const DateTime copy(value.Ticks(), value.Kind());
    EXPECT_EQ(copy.Year(), 2024);
    EXPECT_EQ(copy.Month(), 3);
    EXPECT_EQ(copy.Day(), 5);
    EXPECT_EQ(copy.Hour(), 22);
    EXPECT_EQ(copy.Minute(), 7);
    EXPECT_EQ(copy.Second(), 9);
    EXPECT_EQ(copy.Millisecond(), 123);
    EXPECT_EQ(copy.DayOfWeek(), DayOfWeek::Tuesday);
    // 2024 is a leap year: 31 days of January + 29 of February + 5 = 65.
    EXPECT_EQ(copy.DayOfYear(), 65);
    EXPECT_EQ(copy.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(copy.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(copy.TimeOfDay(), TimeSpan(0, 22, 7, 9, 123));
    // Tick 0 falls on a Monday, which anchors the weekday calculation.
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
}

TEST_F(DateTimeTest, RejectsDatesOutsideTheCalendarOrRange) {
    // A century year is a leap year only when 400 divides it, so 29 February exists in 2000 but
    // not in 1900.
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(1900, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    // Hour 24 and millisecond 1000 are refused, not carried into the next day or second.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), ArgumentOutOfRangeException);
    // A single argument is a tick count, valid from 0 to MaxTicks inclusive. Arithmetic keeps to
    // the same range and throws when it would leave it, even by one tick.
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, ArithmeticKeepsKindAndComparesTicksOnly) {
    const DateTime start(2024, 2, 28, 23, 0, 0, DateTimeKind::Utc);
    const DateTime later = start + TimeSpan::FromHours(2);
    // The expected value has no kind while the sum is UTC. They are equal because only ticks are
    // compared.
    EXPECT_EQ(later, DateTime(2024, 2, 29, 1, 0, 0));
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(later - start, TimeSpan(2, 0, 0));
    EXPECT_EQ(start - later, -TimeSpan(2, 0, 0));
    // One day leads to 29 February 23:00, and the remaining half day to 1 March 11:00.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 3, 1, 11, 0, 0));
    EXPECT_LT(start, later);
    // SpecifyKind only relabels: the clock reading stays the same although local time is two hours
    // ahead.
    EXPECT_EQ(DateTime::SpecifyKind(start, DateTimeKind::Local), start);
    EXPECT_EQ(DateTime::SpecifyKind(start, DateTimeKind::Local).Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, UnixMillisecondsConvertBothWays) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime::UnixEpoch());
    const DateTime value = DateTime::FromUnixMilliseconds(1'709'632'800'000);
    EXPECT_EQ(value, DateTime(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.ToUnixMilliseconds(), 1'709'632'800'000);
    // This moment lies half a millisecond before the epoch. The result is rounded down to -1,
    // where rounding towards zero would give 0. The value has no kind, and no zone shift is
    // applied to it.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999).AddTicks(5'000).ToUnixMilliseconds(), -1);
    // Year 1 begins at -62'135'596'800'000 ms, so one millisecond earlier is out of range.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(-62'135'596'800'001), ArgumentOutOfRangeException);
}

// A "Z" gives UTC, and text without a zone keeps its clock reading as unspecified. An explicit
// offset is converted to local time: 10:00-05:30 is 15:30 UTC and so 17:30 here, and 23:30-01:00
// on the 5th is 00:30 UTC and so 02:30 on the 6th.
TEST_F(DateTimeTest, ParsesIso8601KeepingTheZoneKind) {
    // A fraction may have up to seven digits, the seventh being one tick. Shorter ones are filled
    // with zeros on the right, so .123456 is 1'234'560 ticks. A comma is accepted in place of the
    // point.
    struct Case {
        std::string Text;
        DateTime Expected;
        DateTimeKind Kind;
    };
    // The local zone is UTC+02:00 here.
    const Case cases[] = {
        {"2024-03-05T10:00:00Z", DateTime(2024, 3, 5, 10, 0, 0), DateTimeKind::Utc},
        {"2024-03-05t10:00:00z", DateTime(2024, 3, 5, 10, 0, 0), DateTimeKind::Utc},
        {"2024-03-05T10:00:00+03:00", DateTime(2024, 3, 5, 9, 0, 0), DateTimeKind::Local},
        {"2024-03-05T10:00:00-05:30", DateTime(2024, 3, 5, 17, 30, 0), DateTimeKind::Local},
        {"2024-03-05T10:00:00+0300", DateTime(2024, 3, 5, 9, 0, 0), DateTimeKind::Local},
        {"2024-03-05T10:00:00+03", DateTime(2024, 3, 5, 9, 0, 0), DateTimeKind::Local},
        {"2024-03-05T23:30:00-01:00", DateTime(2024, 3, 6, 2, 30, 0), DateTimeKind::Local},
        {"2024-03-05T10:00:00", DateTime(2024, 3, 5, 10, 0, 0), DateTimeKind::Unspecified},
        {"2024-03-05 10:00:00", DateTime(2024, 3, 5, 10, 0, 0), DateTimeKind::Unspecified},
        {"2024-03-05T10:00", DateTime(2024, 3, 5, 10, 0, 0), DateTimeKind::Unspecified},
        {"2024-03-05", DateTime(2024, 3, 5), DateTimeKind::Unspecified},
        {"  2024-03-05T10:00:00Z\n", DateTime(2024, 3, 5, 10, 0, 0), DateTimeKind::Utc},
        {"2024-03-05T10:00:00.1234567Z", DateTime(2024, 3, 5, 10, 0, 0).AddTicks(1'234'567),
         DateTimeKind::Utc},
        {"2024-03-05T10:00:00.123456Z", DateTime(2024, 3, 5, 10, 0, 0).AddTicks(1'234'560),
         DateTimeKind::Utc},
        {"2024-03-05T10:00:00.5", DateTime(2024, 3, 5, 10, 0, 0, 500), DateTimeKind::Unspecified},
        {"2024-03-05T10:00:00,25+02:00", DateTime(2024, 3, 5, 10, 0, 0, 250), DateTimeKind::Local},
        {"9999-12-31T23:59:59.9999999", DateTime::MaxValue(), DateTimeKind::Unspecified},
    };
    for (const Case& test : cases) {
        const std::optional<DateTime> parsed = DateTime::TryParseIso8601(test.Text);
        // Stops before an empty result is dereferenced, and prints the text to show which row
        // failed.
        ASSERT_TRUE(parsed.has_value()) << test.Text;
        EXPECT_EQ(*parsed, test.Expected) << test.Text;
        EXPECT_EQ(parsed->Kind(), test.Kind) << test.Text;
        EXPECT_EQ(DateTime::ParseIso8601(test.Text), test.Expected);
    }
}

TEST_F(DateTimeTest, RejectsMalformedIso8601WithoutCrashing) {
    using namespace std::string_view_literals;
    // Field widths are fixed, a fraction needs one to seven digits, and a zone needs a time before
    // it. The rows at the ends of the calendar fail because their UTC instant is out of range:
    // midnight of the first day at +01:00 is 23:00 the day before. The last row needs the sv
    // suffix, which keeps the embedded zero character and what follows. Without it the text would
    // end there and be a valid date.
    const std::string_view inputs[] = {
        "",
        "   ",
        "garbage",
        "2024",
        "2024-3-5",
        "24-03-05",
        "2024-03-05T",
        "2024-03-05T10",
        "2024-03-05T10:0",
        "2024-13-01",
        "2024-00-10",
        "2024-02-30",
        "2023-02-29",
        "0000-01-01",
        "2024-03-05T24:00:00",
        "2024-03-05T10:60:00",
        "2024-03-05T10:00:60",
        "2024-03-05T10:00:00.",
        "2024-03-05T10:00:00.Z",
        "2024-03-05T10:00:00.12345678Z",
        "2024-03-05T10:00:00+15:00",
        "2024-03-05T10:00:00+03:60",
        "2024-03-05T10:00:00+03:",
        "2024-03-05T10:00:00+3",
        "2024-03-05T10:00:00Zjunk",
        "2024-03-05T10:00:00 Z",
        "2024-03-05Z",
        "2024-03-05X10:00:00",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59-01:00",
        "2024-03-05T10:00:00\0Z"sv,
    };
    for (const std::string_view input : inputs) {
        EXPECT_FALSE(DateTime::TryParseIso8601(input).has_value()) << '"' << input << '"';
    }
    // Written as try and catch because the message is checked too. FAIL covers the case where
    // nothing is thrown.
    try {
        DateTime::ParseIso8601("2024-02-30");
        FAIL() << "an impossible date must not parse";
    } catch (const FormatException& error) {
        EXPECT_STREQ(error.what(), "String '2024-02-30' was not recognized as a valid DateTime.");
    }
}

TEST_F(DateTimeTest, FormatsCustomPatternsWithTheDateSeparator) {
    struct Case {
        DateTime Value;
        std::string Format;
        std::string Separator;
        std::string Expected;
    };
    // A "/" in a pattern stands for the separator argument, unless a backslash makes it literal,
    // as in the row that keeps its slash although the separator is a dot. Quoted text is copied,
    // and two quoted pieces side by side simply join, giving "oclock". "F" digits drop trailing
    // zeros, and the point too when none are left, so zero seconds print as "00". On the 12-hour
    // clock 00:30 reads 12:30.
    const DateTime evening(2024, 3, 5, 22, 7, 9, 123, DateTimeKind::Utc);
    const Case cases[] = {
        {evening, "dd/MM/yy", "/", "05/03/24"},
        {evening, "dd/MM/yy", ".", "05.03.24"},
        {evening, "d/M/yyyy", "-", "5-3-2024"},
        {evening, "yyyy\\/MM", ".", "2024/03"},
        {evening, "HH:mm", "/", "22:07"},
        {evening, "h:mm tt", "/", "10:07 PM"},
        {DateTime(2024, 3, 5, 0, 30, 0), "hh:mm t", "/", "12:30 A"},
        {evening, "dddd, d MMMM yyyy", "/", "Tuesday, 5 March 2024"},
        {evening, "ddd dd MMM", "/", "Tue 05 Mar"},
        {evening, "ss.fff", "/", "09.123"},
        {evening, "ss.FFFFFFF", "/", "09.123"},
        {DateTime(2024, 3, 5), "ss.FFF", "/", "00"},
        {evening, "'at' HH 'o''clock'", "/", "at 22 oclock"},
        {DateTime(5, 1, 2), "yy yyyy", "/", "05 0005"},
        {evening, "s", "/", "2024-03-05T22:07:09"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.Value.ToString(test.Format, test.Separator), test.Expected) << test.Format;
    }
    // A one-letter pattern names a whole format, as "s" does in the table, and "d" is not one that
    // is known. An unclosed quote is rejected as well.
    EXPECT_THROW(evening.ToString("d"), FormatException);
    EXPECT_THROW(evening.ToString("'open"), FormatException);
}

TEST_F(DateTimeTest, RoundTripFormatCarriesTheKind) {
    const DateTime utc(2024, 3, 5, 22, 7, 9, 123, DateTimeKind::Utc);
    const DateTime local = DateTime::SpecifyKind(utc, DateTimeKind::Local);
    const DateTime unspecified = DateTime::SpecifyKind(utc, DateTimeKind::Unspecified);
    // "o" writes all seven fraction digits, so no tick is lost, and ends with "Z", the offset or
    // nothing depending on the kind. Without a pattern, ToString gives the same form.
    EXPECT_EQ(utc.ToString("o"), "2024-03-05T22:07:09.1230000Z");
    EXPECT_EQ(local.ToString("o"), "2024-03-05T22:07:09.1230000+02:00");
    EXPECT_EQ(unspecified.ToString(), "2024-03-05T22:07:09.1230000");
    EXPECT_EQ(local.ToString("zzz z"), "+02:00 +2");
    // The ending lets the parser restore the kind. The local value returns unchanged only because
    // the same zone is in force for writing and reading.
    for (const DateTime& value : {utc, local, unspecified}) {
        const DateTime parsed = DateTime::ParseIso8601(value.ToString("o"));
        EXPECT_EQ(parsed, value);
        EXPECT_EQ(parsed.Kind(), value.Kind());
    }
}

TEST_F(DateTimeTest, ConvertsBetweenUniversalAndLocalTime) {
    const DateTime utc(2024, 3, 5, 10, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2024, 3, 5, 12, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // A value that is already local is not shifted a second time.
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified reads as local going to UTC and as UTC going to local.
    EXPECT_EQ(DateTime(2024, 3, 5, 12, 0, 0).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2024, 3, 5, 10, 0, 0).ToLocalTime(), local);
    // Conversions at the ends of the range stay inside it.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    // Two hours before the first instant is out of range, so the result is held at the minimum,
    // where plain subtraction throws.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
}

// Berlin is one hour ahead of UTC in winter and two in summer, so noon UTC becomes 13:00 in
// January and 14:00 in July. The repeated 02:30 in October is read with the summer offset, giving
// 00:30 UTC and not 01:30. The skipped 02:30 in March is read with the winter offset, giving 01:30
// UTC.
TEST(TimeZoneInfo, FollowsDaylightSavingOfNamedZones) {
    const std::optional<TimeZoneInfo> berlin = TimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
    // The zone rules come from the system, so a machine without them skips the test and does not
    // fail it.
    if (!berlin) {
        GTEST_SKIP() << "the system time-zone database is not installed";
    }
    const ScopedLocalTimeZoneOverride localZone(*berlin);
    struct Case {
        DateTime Utc;
        DateTime Local;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 15, 13, 0, 0)},
        {DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc), DateTime(2024, 7, 15, 14, 0, 0)},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.Utc.ToLocalTime(), test.Local);
        EXPECT_EQ(test.Local.ToUniversalTime(), test.Utc);
    }
    // 02:30 happens twice on 27 October 2024: the earlier instant is taken.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 10, 27, 0, 30, 0));
    // 02:30 never happens on 31 March 2024: the offset before the gap is used.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 31, 1, 30, 0));
    // An unknown id gives an empty result, not an exception.
    EXPECT_FALSE(TimeZoneInfo::FindSystemTimeZoneById("Not/AZone").has_value());
    EXPECT_EQ(TimeZoneInfo::Local().Id(), "Europe/Berlin");
}

TEST(TimeZoneInfo, OverridesNestAndRestore) {
    const ScopedLocalTimeZoneOverride outer(TimeZoneInfo::FixedOffset(-TimeSpan(5, 30, 0)));
    EXPECT_EQ(TimeZoneInfo::Local().Id(), "UTC-05:30");
    {
        const ScopedLocalTimeZoneOverride inner(TimeZoneInfo::Utc());
        EXPECT_EQ(TimeZoneInfo::Local().Id(), "UTC");
    }
    // The inner override has ended, so the outer zone is back. A fixed zone has the same offset at
    // every instant.
    EXPECT_EQ(TimeZoneInfo::Local().GetUtcOffsetAtUtc(0), -TimeSpan(5, 30, 0));
    EXPECT_THROW(TimeZoneInfo::FixedOffset(TimeSpan(15, 0, 0)), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, UtcNowFollowsTheOverrideAndItsSteps) {
    const ScopedUtcNowOverride now(DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(SystemClock::UtcNow(), DateTime(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(SystemClock::UtcNow().Kind(), DateTimeKind::Utc);
    // Local time is derived from the overridden UTC time and the fixture's zone: 10:00 + 2 hours.
    EXPECT_EQ(SystemClock::Now(), DateTime(2024, 3, 5, 12, 0, 0));
    EXPECT_EQ(SystemClock::Now().Kind(), DateTimeKind::Local);
    {
        // The start has no kind and is taken as UTC without a shift, so five minutes later is
        // 00:05. Advancing this override leaves the outer one at its own time.
        ScopedUtcNowOverride inner(DateTime(2030, 1, 1));
        inner.Advance(TimeSpan::FromMinutes(5));
        EXPECT_EQ(SystemClock::UtcNow(), DateTime(2030, 1, 1, 0, 5, 0));
    }
    EXPECT_EQ(SystemClock::UtcNow(), DateTime(2024, 3, 5, 10, 0, 0));
}

} // namespace
} // namespace Platform
