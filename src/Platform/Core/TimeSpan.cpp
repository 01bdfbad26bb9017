/*
 * Builds, combines and formats durations held as one signed 64-bit count of ticks. Results that do
 * not fit that count raise an exception instead of wrapping around. Both ToString overloads split
 * the unsigned magnitude into days, hours, minutes, seconds and fraction, and the custom one walks
 * the format from left to right, one run of equal letters or one literal at a time.
 */
#include "Platform/Core/TimeSpan.h"

#include "Platform/Core/Exceptions.h"

#include <cmath>
#include <fmt/format.h>

namespace Platform {

namespace {

constexpr const char* TooLongMessage = "TimeSpan overflowed because the duration is too long.";

std::int64_t TotalTicks(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                        std::int64_t milliseconds) {
    // Every part fits an int, so the sum in milliseconds cannot overflow.
    const __int128 total =
        (static_cast<__int128>(days) * 86400 + hours * 3600 + minutes * 60 + seconds) * 1000 + milliseconds;
    // The step to ticks is what needs 128 bits: INT_MAX days is about 1.9e17 milliseconds, which
    // fits 64 bits, but 1.9e21 ticks, which does not. The range check must therefore come before
    // the narrowing cast.
    const __int128 ticks = total * TimeSpan::TicksPerMillisecond;
    if (ticks > INT64_MAX || ticks < INT64_MIN) {
        throw ArgumentOutOfRangeException("", TooLongMessage);
    }
    return static_cast<std::int64_t>(ticks);
}

// Counts the run of `character` at `index` in `format`.
std::size_t RunLength(std::string_view format, std::size_t index) {
    std::size_t length = 1;
    while (index + length < format.size() && format[index + length] == format[index]) {
        ++length;
    }
    return length;
}

// Appends the quoted literal starting at `index` (the quote); returns the
// index after the closing quote.
std::size_t AppendQuoted(std::string& output, std::string_view format, std::size_t index) {
    // Either quote character may open a literal and only the same one closes it, so the other can
    // appear inside.
    const char quote = format[index];
    std::size_t position = index + 1;
    while (position < format.size() && format[position] != quote) {
        // A backslash within quotes is dropped and the next character copied as it is, which lets
        // the text contain its own quote character.
        if (format[position] == '\\' && position + 1 < format.size()) {
            ++position;
        }
        output += format[position];
        ++position;
    }
    // Reaching the end here means the closing quote never came.
    if (position >= format.size()) {
        throw FormatException("Input string was not in a correct format.");
    }
    return position + 1;
}

// Expects less than one second of ticks and at most 7 digits, so the padded text has exactly 7
// characters to cut from. Digits are cut off, not rounded: 1,500,000 ticks is "1500000", which
// gives "150" for 3 digits and "15" when zeros are trimmed.
void AppendFraction(std::string& output, std::int64_t fractionTicks, std::size_t digits, bool trimZeros) {
    std::string text = fmt::format("{:07}", fractionTicks).substr(0, digits);
    if (trimZeros) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        // With nothing left after trimming, a point already written would dangle, so it goes too:
        // 5 seconds with "ss.FF" gives "05".
        if (text.empty() && !output.empty() && output.back() == '.') {
            output.pop_back();
        }
    }
    output += text;
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : _ticks(TotalTicks(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : _ticks(TotalTicks(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
    // NaN has to be caught first, because it compares false with both range limits below and would
    // reach the cast.
    if (std::isnan(value)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    }
    // Rounds to the nearest tick, halves away from zero: 1.5 seconds becomes 15,000,000.
    // Infinities stay infinite and fail the range check.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) {
        throw OverflowException(TooLongMessage);
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan TimeSpan::Duration() const {
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (_ticks == INT64_MIN) {
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value "
            "of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    }
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_add_overflow(_ticks, other._ticks, &result)) {
        throw OverflowException(TooLongMessage);
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &result)) {
        throw OverflowException(TooLongMessage);
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const {
    if (_ticks == INT64_MIN) {
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-_ticks);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned form so MinValue needs no special case.
    const bool negative = _ticks < 0;
    // Adding 1 before negating keeps the signed step in range: for MinValue it yields INT64_MAX,
    // and the unsigned 1 added afterwards makes 2^63.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(_ticks + 1)) + 1 : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t rest = magnitude % TicksPerDay;
    std::string text = negative ? "-" : "";
    if (days != 0) {
        text += fmt::format("{}.", days);
    }
    // Whole days are already taken out of `rest`, so hours stay below 24. Minus 36 hours prints as
    // "-1.12:00:00".
    text += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60,
                        rest / TicksPerSecond % 60);
    // The fraction appears only when it is not zero, and then with all 7 digits: half a second
    // ends in ".5000000".
    if (const std::uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        text += fmt::format(".{:07}", fraction);
    }
    return text;
}

std::string TimeSpan::ToString(std::string_view format) const {
    // These formats are the only ones that show the sign; the loop below works from the magnitude
    // alone.
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        return ToString();
    }
    const bool negative = _ticks < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(_ticks + 1)) + 1 : static_cast<std::uint64_t>(_ticks);
    // Throws and so never returns, which is why the checks below need nothing after calling it.
    const auto fail = [] { throw FormatException("Input string was not in a correct format."); };

    std::string output;
    std::size_t index = 0;
    while (index < format.size()) {
        const char character = format[index];
        const std::size_t length = RunLength(format, index);
        switch (character) {
        case 'd':
            // Eight digits are enough for the longest span, 10,675,199 days.
            if (length > 8) {
                fail();
            }
            // The run length is a minimum width, not a limit: 12 days is "12" for "d" and "012"
            // for "ddd".
            output += fmt::format("{:0{}}", magnitude / TicksPerDay, length);
            index += length;
            break;
        case 'h':
        case 'm':
        case 's': {
            if (length > 2) {
                fail();
            }
            const std::uint64_t unit = character == 'h'   ? TicksPerHour
                                       : character == 'm' ? TicksPerMinute
                                                          : TicksPerSecond;
            // Each component wraps at the next larger unit even if that unit is not in the format,
            // so 90 minutes with "mm" alone shows "30".
            const std::uint64_t modulo = character == 'h' ? 24 : 60;
            output += fmt::format("{:0{}}", magnitude / unit % modulo, length);
            index += length;
            break;
        }
        case 'f':
        case 'F':
            if (length > 7) {
                fail();
            }
            AppendFraction(output, static_cast<std::int64_t>(magnitude % TicksPerSecond), length,
                           character == 'F');
            index += length;
            break;
        case '\\':
            // An escape needs a character after it, so a lone backslash at the end is refused.
            if (index + 1 >= format.size()) {
                fail();
            }
            output += format[index + 1];
            index += 2;
            break;
        case '\'':
        case '"':
            // The helper returns the position after the closing quote, so one hour five minutes
            // with "h'h 'mm" gives "1h 05".
            index = AppendQuoted(output, format, index);
            break;
        // Writes nothing itself; the specifier after it is handled on the next pass, so "%h" gives
        // the same as "h".
        case '%':
            ++index;
            break;
        case ':':
        case '.':
        case '-':
        case ',':
        case '/':
        case ' ':
            output += character;
            ++index;
            break;
        default:
            fail();
        }
    }
    return output;
}

} // namespace Platform
