/*
 * Turns a count of ticks since 0001-01-01 into calendar fields and text, and back again. Calendar
 * arithmetic goes through the date library's day count from 1970, shifted by a fixed number of
 * days, while the time of day is plain division of the ticks. The constructors and Add throw on
 * values out of range, whereas the ISO 8601 parser checks each field first and returns an empty
 * result. Formatting walks a pattern run by run, and the kind stored beside the ticks decides how
 * zone offsets are written and whether a conversion is needed.
 */
#include "Platform/Core/DateTime.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/TimeZoneInfo.h"

#include <array>
#include <date/date.h>
#include <fmt/format.h>

namespace Platform {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t DaysBeforeUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Indexed by the DayOfWeek value, so Sunday must stay first.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};

// The inverse of DateTicks: whole days since 0001-01-01 are shifted to days since 1970-01-01,
// which is what sys_days counts. The division drops the time of day.
date::year_month_day CivilDate(std::int64_t ticks) {
    return date::year_month_day{
        date::sys_days{date::days{ticks / TimeSpan::TicksPerDay - DaysBeforeUnixEpoch}}};
}

// Ticks at midnight of a civil date; 0001-01-01 gives 0. The month is checked before DaysInMonth
// is called, so a bad month is reported with this message and not with that method's own.
std::int64_t DateTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw ArgumentOutOfRangeException(
            "", "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeException(
            "", "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    const date::sys_days days{date::year{year} / date::month{static_cast<unsigned>(month)} /
                              date::day{static_cast<unsigned>(day)}};
    return (days.time_since_epoch().count() + DaysBeforeUnixEpoch) * TimeSpan::TicksPerDay;
}

// Ticks since midnight; 01:01:01.001 gives 36,610,010,000. Second 60 is refused, so leap seconds
// cannot be expressed.
std::int64_t TimeTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentOutOfRangeException(
            "", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeException("millisecond", std::to_string(millisecond),
                                          "Valid values are between 0 and 999, inclusive.");
    }
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// Reads ISO 8601 text left to right; every step fails softly.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _position == _text.size(); }
    // The null character stands for the end of the text. Accept is only called with other
    // characters here, so it cannot step past the end.
    char Peek() const { return AtEnd() ? '\0' : _text[_position]; }
    bool Accept(char character) {
        if (Peek() != character) {
            return false;
        }
        ++_position;
        return true;
    }
    // Exactly `count` digits.
    std::optional<int> Digits(std::size_t count) {
        // The position never exceeds the size, so this unsigned subtraction cannot wrap around.
        if (_text.size() - _position < count) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t index = 0; index < count; ++index) {
            const char character = _text[_position + index];
            if (character < '0' || character > '9') {
                return std::nullopt;
            }
            value = value * 10 + (character - '0');
        }
        // Moves on only after all digits have been read, so a failed call leaves the position
        // where it was.
        _position += count;
        return value;
    }
    // One to seven digits as ticks of a second.
    std::optional<std::int64_t> Fraction() {
        std::int64_t ticks = 0;
        std::size_t count = 0;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
            // An eighth digit fails the whole parse; it is neither rounded nor dropped.
            if (++count > 7) {
                return std::nullopt;
            }
            ticks = ticks * 10 + (Peek() - '0');
            ++_position;
        }
        if (count == 0) {
            return std::nullopt;
        }
        // Scales a short fraction up to seven places: "25" is read as 25 and becomes 2,500,000
        // ticks, a quarter of a second.
        for (; count < 7; ++count) {
            ticks *= 10;
        }
        return ticks;
    }

private:
    std::string_view _text;
    std::size_t _position = 0;
};

std::string_view Trim(std::string_view text) {
    constexpr std::string_view whitespace = " \t\r\n\f\v";
    const std::size_t begin = text.find_first_not_of(whitespace);
    // Text that is blank throughout ends here; otherwise the search from the back is sure to find
    // a character.
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(whitespace) - begin + 1);
}

// Counts how often the character at `index` repeats from there on, at least 1. The index must lie
// inside the format.
std::size_t RunLength(std::string_view format, std::size_t index) {
    std::size_t length = 1;
    while (index + length < format.size() && format[index + length] == format[index]) {
        ++length;
    }
    return length;
}

[[noreturn]] void ThrowBadFormat() {
    throw FormatException("Input string was not in a correct format.");
}

void AppendOffset(std::string& output, TimeSpan offset, std::size_t length) {
    const char sign = offset < TimeSpan() ? '-' : '+';
    const TimeSpan magnitude = offset.Duration();
    // Whole days are folded into the hours, so an offset of a day or more would not lose them. The
    // sign is taken separately, which lets -03:30 print as "-03:30" with both parts positive.
    const int hours = magnitude.Days() * 24 + magnitude.Hours();
    if (length == 1) {
        output += fmt::format("{}{}", sign, hours);
    } else if (length == 2) {
        output += fmt::format("{}{:02}", sign, hours);
    } else {
        output += fmt::format("{}{:02}:{:02}", sign, hours, magnitude.Minutes());
    }
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "ticks", std::to_string(ticks),
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : _ticks(DateTicks(year, month, day)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _ticks(DateTicks(year, month, day) + TimeTicks(hour, minute, second, 0)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _ticks(DateTicks(year, month, day) + TimeTicks(hour, minute, second, millisecond)), _kind(kind) {}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", std::to_string(year), "Year must be between 1 and 9999.");
    }
    return date::year{year}.is_leap();
}

// The year is looked at, and can be refused, only for February; the other months have the same
// length in any year.
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("month", std::to_string(month),
                                          "Month must be between one and twelve.");
    }
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    // The limits are worked out in milliseconds and checked first, so the multiplication below
    // cannot overflow.
    constexpr std::int64_t minimum = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t maximum = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minimum || milliseconds > maximum) {
        throw ArgumentOutOfRangeException(
            "milliseconds", std::to_string(milliseconds),
            fmt::format("Valid values are between {} and {}, inclusive.", minimum, maximum));
    }
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t ticks = _ticks - UnixEpochTicks;
    // Rounds down and not towards zero, so times before 1970 land in the right millisecond: -1
    // tick gives -1, and -15,000 ticks give -1 - 1 = -2.
    return ticks / TimeSpan::TicksPerMillisecond - (ticks % TimeSpan::TicksPerMillisecond < 0 ? 1 : 0);
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(_ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).day()));
}

Platform::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Platform::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const date::year_month_day civil = CivilDate(_ticks);
    const date::sys_days first{civil.year() / date::January / 1};
    // The difference is 0 on January 1, so 1 is added to count from 1.
    return static_cast<int>((date::sys_days{civil} - first).count()) + 1;
}

DateTime DateTime::Add(TimeSpan value) const {
    std::int64_t ticks = 0;
    // The overflow check comes first because a large TimeSpan could wrap the sum back into the
    // valid range. The kind carries over to the result.
    if (__builtin_add_overflow(_ticks, value.Ticks(), &ticks) || ticks < MinTicks || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "value", "The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(ticks, _kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    // A value of unspecified kind takes this path too, so it is treated as local time.
    return TimeZoneInfo::Local().ConvertToUtc(*this);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    // Here an unspecified value is treated as UTC, the opposite of ToUniversalTime. Calling both
    // on such a value shifts it in different directions.
    return TimeZoneInfo::Local().ConvertFromUtc(*this);
}

// The form of the text decides the result: without a zone the clock time is kept with the default
// kind, "Z" gives a UTC value, and a numeric offset is converted to the local zone. The seconds,
// the fraction and the whole time part may be left out, but the hour needs its minutes.
std::optional<DateTime> DateTime::TryParseIso8601(std::string_view text) {
    IsoReader reader(Trim(text));
    const auto year = reader.Digits(4);
    if (!year || !reader.Accept('-')) {
        return std::nullopt;
    }
    const auto month = reader.Digits(2);
    if (!month || !reader.Accept('-')) {
        return std::nullopt;
    }
    const auto day = reader.Digits(2);
    // The order of these tests matters: DaysInMonth throws on a bad month or on year 0 in
    // February, so both are ruled out before it is called. Four digits cannot exceed 9999.
    if (!day || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    std::int64_t ticks = DateTicks(*year, *month, *day);
    if (reader.AtEnd()) {
        return DateTime(ticks);
    }
    if (!reader.Accept('T') && !reader.Accept('t') && !reader.Accept(' ')) {
        return std::nullopt;
    }
    const auto hour = reader.Digits(2);
    if (!hour || !reader.Accept(':')) {
        return std::nullopt;
    }
    const auto minute = reader.Digits(2);
    if (!minute) {
        return std::nullopt;
    }
    int second = 0;
    std::int64_t fraction = 0;
    if (reader.Accept(':')) {
        const auto seconds = reader.Digits(2);
        if (!seconds) {
            return std::nullopt;
        }
        second = *seconds;
        // Once a separator is taken, at least one digit must follow, so "12:00:00." is refused.
        if (reader.Accept('.') || reader.Accept(',')) {
            const auto fractionTicks = reader.Fraction();
            if (!fractionTicks) {
                return std::nullopt;
            }
            fraction = *fractionTicks;
        }
    }
    // Tested here because TimeTicks would throw, and this method must report bad text by an empty
    // result.
    if (*hour > 23 || *minute > 59 || second > 59) {
        return std::nullopt;
    }
    ticks += TimeTicks(*hour, *minute, second, 0) + fraction;

    if (reader.AtEnd()) {
        return DateTime(ticks);
    }
    if (reader.Accept('Z') || reader.Accept('z')) {
        return reader.AtEnd() ? std::optional(DateTime(ticks, DateTimeKind::Utc)) : std::nullopt;
    }
    const bool negative = reader.Peek() == '-';
    if (!reader.Accept('+') && !reader.Accept('-')) {
        return std::nullopt;
    }
    const auto offsetHours = reader.Digits(2);
    if (!offsetHours) {
        return std::nullopt;
    }
    int offsetMinutes = 0;
    if (!reader.AtEnd()) {
        // The colon is optional and its result ignored, so "+05:30", "+0530" and "+05" all pass,
        // while "+05:" fails for want of minutes.
        reader.Accept(':');
        const auto minutes = reader.Digits(2);
        if (!minutes || !reader.AtEnd()) {
            return std::nullopt;
        }
        offsetMinutes = *minutes;
    }
    // The offset may reach 14:00 in either direction; "+14:00" passes and "+14:01" does not.
    if (*offsetHours > 14 || offsetMinutes > 59 || (*offsetHours == 14 && offsetMinutes != 0)) {
        return std::nullopt;
    }
    const std::int64_t offset =
        (*offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute) *
        (negative ? -1 : 1);
    // A zone ahead of UTC shows a later clock, so the offset is subtracted: 2024-01-01T00:00+05:30
    // is 2023-12-31T18:30 in UTC.
    const std::int64_t utcTicks = ticks - offset;
    // An offset can push a valid date out of range, such as 0001-01-01T00:00+01:00, which would
    // make the DateTime constructor throw.
    if (utcTicks < MinTicks || utcTicks > MaxTicks) {
        return std::nullopt;
    }
    return TimeZoneInfo::Local().ConvertFromUtc(DateTime(utcTicks, DateTimeKind::Utc));
}

DateTime DateTime::ParseIso8601(std::string_view text) {
    if (auto value = TryParseIso8601(text)) {
        return *value;
    }
    throw FormatException(fmt::format("String '{}' was not recognized as a valid DateTime.", text));
}

std::string DateTime::ToString(std::string_view format, std::string_view dateSeparator) const {
    // A single character names a standard format and is never read as a pattern; a lone "d"
    // throws. Within a longer pattern, "%d" gives the plain day number.
    if (format.size() == 1) {
        switch (format[0]) {
        case 'o':
        case 'O':
            // The separators are quoted so that they stay the same whatever date separator the
            // caller uses. The final K adds "Z", an offset or nothing, depending on the kind.
            return ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        case 's':
            return ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        default:
            ThrowBadFormat();
        }
    }
    if (format.empty()) {
        return ToString("o");
    }

    const date::year_month_day civil = CivilDate(_ticks);
    const int year = static_cast<int>(civil.year());
    const auto month = static_cast<unsigned>(civil.month());
    const auto day = static_cast<unsigned>(civil.day());
    const int hour = Hour();
    const std::int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
    // A lambda, so the local zone is consulted only when the pattern has a K or z that needs it.
    const auto offset = [this] {
        return _kind == DateTimeKind::Utc ? TimeSpan() : TimeZoneInfo::Local().GetUtcOffsetAtLocal(_ticks);
    };

    std::string output;
    std::size_t index = 0;
    while (index < format.size()) {
        const char character = format[index];
        // The length of the run picks the form: "d" gives 5, "dd" 05, "ddd" a three-letter name
        // and longer runs the full name.
        const std::size_t length = RunLength(format, index);
        switch (character) {
        case 'd':
            if (length <= 2) {
                output += fmt::format("{:0{}}", day, length);
            } else {
                const std::string_view name = DayNames[static_cast<std::size_t>(DayOfWeek())];
                output += length == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'M':
            if (length <= 2) {
                output += fmt::format("{:0{}}", month, length);
            } else {
                const std::string_view name = MonthNames[month - 1];
                output += length == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'y':
            if (length <= 2) {
                // Up to two letters give the year within its century, so 2005 prints as 5 for "y"
                // and 05 for "yy". Longer runs pad the full year to their length and never cut it.
                output += fmt::format("{:0{}}", year % 100, length);
            } else {
                output += fmt::format("{:0{}}", year, length);
            }
            break;
        case 'H':
            output += fmt::format("{:0{}}", hour, std::min<std::size_t>(length, 2));
            break;
        case 'h':
            // On the twelve-hour clock hour 0 and hour 12 both print as 12, and 13 prints as 1.
            output +=
                fmt::format("{:0{}}", hour % 12 == 0 ? 12 : hour % 12, std::min<std::size_t>(length, 2));
            break;
        case 'm':
            output += fmt::format("{:0{}}", Minute(), std::min<std::size_t>(length, 2));
            break;
        case 's':
            output += fmt::format("{:0{}}", Second(), std::min<std::size_t>(length, 2));
            break;
        case 'f':
        case 'F': {
            if (length > 7) {
                ThrowBadFormat();
            }
            // Padded to seven digits before cutting, as leading zeros count: 500,000 ticks are
            // "0500000", so "ff" gives "05". The rest is cut off, not rounded.
            std::string digits = fmt::format("{:07}", fraction).substr(0, length);
            if (character == 'F') {
                while (!digits.empty() && digits.back() == '0') {
                    digits.pop_back();
                }
                // When nothing is left of the fraction, the point before it goes as well, so
                // "ss.FFF" on a whole second ends after the seconds.
                if (digits.empty() && !output.empty() && output.back() == '.') {
                    output.pop_back();
                }
            }
            output += digits;
            break;
        }
        case 't':
            output += length == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
            break;
        case 'K':
            // An unspecified kind writes nothing here, whereas z below writes the local offset for
            // it.
            if (_kind == DateTimeKind::Utc) {
                output += 'Z';
            } else if (_kind == DateTimeKind::Local) {
                AppendOffset(output, offset(), 3);
            }
            // Takes one character and not the whole run, so "KK" writes the zone twice. The
            // `continue` skips the step by run length below.
            index += 1;
            continue;
        case 'z':
            AppendOffset(output, offset(), std::min<std::size_t>(length, 3));
            break;
        case '/':
            output += dateSeparator;
            index += 1;
            continue;
        case '\\':
            if (index + 1 >= format.size()) {
                ThrowBadFormat();
            }
            output += format[index + 1];
            index += 2;
            continue;
        case '\'':
        case '"': {
            // Only the same kind of quote closes the text, so the other kind can stand inside it.
            // A backslash has no special meaning between quotes.
            const std::size_t close = format.find(character, index + 1);
            if (close == std::string_view::npos) {
                ThrowBadFormat();
            }
            output += format.substr(index + 1, close - index - 1);
            index = close + 1;
            continue;
        }
        case '%':
            // Dropped from the output; it only makes a one-letter pattern longer than one
            // character, so that it is not taken for a standard format.
            index += 1;
            continue;
        default:
            // Other characters, such as a colon or a space, are copied as they stand, the whole
            // run at once.
            output += format.substr(index, length);
            break;
        }
        index += length;
    }
    return output;
}

std::ostream& operator<<(std::ostream& stream, const DateTime& value) {
    return stream << value.ToString();
}

std::ostream& operator<<(std::ostream& stream, const TimeSpan& value) {
    return stream << value.ToString();
}

} // namespace Platform
