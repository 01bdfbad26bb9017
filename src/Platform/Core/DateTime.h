#pragma once

// A calendar date and time of day in 100-nanosecond ticks since
// 0001-01-01T00:00:00 (proleptic Gregorian), tagged with the kind of clock
// it was read on. Equality and ordering look at the ticks only. A value
// type, free to use from any thread.

#include "Platform/Core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace Platform {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01T00:00:00
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeException ("ticks") outside [MinTicks, MaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throw ArgumentOutOfRangeException for a component outside its range or
    // a day the month does not have.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // A UTC date-time from milliseconds since the Unix epoch; throws
    // ArgumentOutOfRangeException outside the representable range.
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    // Milliseconds since the Unix epoch of this value read as UTC, rounded
    // toward negative infinity.
    std::int64_t ToUnixMilliseconds() const;

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    Platform::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Throw ArgumentOutOfRangeException when the result leaves the range;
    // the kind is kept.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(std::int64_t value) const { return Add(TimeSpan(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Add(-value); }
    // The ticks between the two values; kinds are not reconciled.
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Add(-value); }

    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return _ticks <=> other._ticks;
    }

    // UTC values are returned as they are; local and unspecified ones are
    // read in the local zone (TimeZoneInfo::Local()).
    DateTime ToUniversalTime() const;
    // Local values are returned as they are; UTC and unspecified ones are
    // read as UTC and converted to the local zone.
    DateTime ToLocalTime() const;

    // ISO 8601 extended form: "yyyy-MM-dd", optionally followed by 'T' (or a
    // space) and "HH:mm", ":ss" and a fraction of up to 7 digits, then
    // optionally "Z" or an offset "+hh:mm", "+hhmm" or "+hh". "Z" gives a UTC
    // value, an offset a value converted to the local zone (kind Local), no
    // zone an unspecified value. Surrounding white space is ignored.
    static std::optional<DateTime> TryParseIso8601(std::string_view text);
    // The same; throws FormatException for text it does not accept.
    static DateTime ParseIso8601(std::string_view text);

    // Custom formats: "d", "dd", "ddd", "dddd", "M", "MM", "MMM", "MMMM",
    // "y", "yy", "yyyy", "H", "HH", "h", "hh", "m", "mm", "s", "ss",
    // "f".."fffffff", "F".."FFFFFFF", "t", "tt", "K", "z", "zz", "zzz", with
    // '/' written as `dateSeparator` and ':' as ":"; quoted or escaped text
    // and any other character is copied. Names are the invariant (English)
    // ones. The single-letter standard formats "o"/"O" (round trip) and "s"
    // (sortable) are known; other single letters throw FormatException.
    std::string ToString(std::string_view format, std::string_view dateSeparator = "/") const;
    // The round-trip form, "yyyy-MM-ddTHH:mm:ss.fffffff" and the zone ("Z",
    // an offset or nothing).
    std::string ToString() const { return ToString("o"); }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& stream, const DateTime& value);
std::ostream& operator<<(std::ostream& stream, const TimeSpan& value);

} // namespace Platform
