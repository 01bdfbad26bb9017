/*
 * Converts a UDateTime between its date-time and its saved text. Saving writes one fixed pattern;
 * loading tries a lenient reader of that pattern first, then ISO 8601, and settles on the minimum
 * date-time when both give nothing. The text is refreshed only by OnBeforeSerialize, so after
 * DateTime is assigned it stays stale until that call.
 */
#include "Utils/Data/UDateTime.h"

#include "Utils/Culture.h"

#include <charconv>
#include <functional>
#include <optional>

namespace Companion {

namespace {

constexpr std::string_view GeneralFormat = "MM/dd/yyyy HH:mm:ss";

// Reads a number of at most `maxDigits` digits at `position`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& position, std::size_t maxDigits) {
    // On failure `position` stays put; on success it moves past the digits read. The limit only
    // cuts the window: with 4, "20245" yields 2024 and leaves "5" for the caller to reject.
    int value = 0;
    const char* begin = text.data() + position;
    const char* end = text.data() + std::min(text.size(), position + maxDigits);
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop == begin) {
        return std::nullopt;
    }
    position += static_cast<std::size_t>(stop - begin);
    return value;
}

bool Skip(std::string_view text, std::size_t& position, std::string_view separator) {
    if (text.substr(position, separator.size()) != separator) {
        return false;
    }
    position += separator.size();
    return true;
}

// The general form, with or without the time of day, with one or two digit
// fields.
std::optional<Platform::DateTime> TryParseGeneral(std::string_view text, std::string_view separator) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // ISO text such as "2024-05-01" fails early here: the month takes "20" and the next character
    // is no separator, so the ISO reader gets its turn.
    std::size_t position = 0;
    const auto month = ReadNumber(text, position, 2);
    if (!month || !Skip(text, position, separator)) {
        return std::nullopt;
    }
    const auto day = ReadNumber(text, position, 2);
    if (!day || !Skip(text, position, separator)) {
        return std::nullopt;
    }
    const auto year = ReadNumber(text, position, 4);
    if (!year) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Once anything follows the year, a space, hour and minute are required, while seconds may be
    // absent: "3/7/2024 9:05" gives 09:05:00.
    if (position < text.size()) {
        if (!Skip(text, position, " ")) {
            return std::nullopt;
        }
        const auto h = ReadNumber(text, position, 2);
        const bool m = h && Skip(text, position, ":");
        const auto mm = m ? ReadNumber(text, position, 2) : std::nullopt;
        if (!mm) {
            return std::nullopt;
        }
        hour = *h;
        minute = *mm;
        if (Skip(text, position, ":")) {
            const auto s = ReadNumber(text, position, 2);
            if (!s) {
                return std::nullopt;
            }
            second = *s;
        }
        if (position != text.size()) {
            return std::nullopt;
        }
    }
    // The month is tested before DaysInMonth is called, so that call only sees months 1 to 12.
    // 02/30/2024 is turned down here.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > Platform::DateTime::DaysInMonth(*year, *month) || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return Platform::DateTime(*year, *month, *day, hour, minute, second);
}

} // namespace

void UDateTime::OnBeforeSerialize() {
    _dateTime = DateTime.ToString(GeneralFormat, CultureDateSeparator());
}

void UDateTime::OnAfterDeserialize() {
    if (auto general = TryParseGeneral(_dateTime, CultureDateSeparator())) {
        DateTime = *general;
    } else if (auto iso = Platform::DateTime::TryParseIso8601(_dateTime)) {
        DateTime = *iso;
    } else {
        DateTime = Platform::DateTime::MinValue();
    }
}

// Agrees with Equals, not with operator==: two objects with the same date-time but different texts
// compare equal by the operator yet can hash differently. The hash can also change when
// OnBeforeSerialize rewrites the text.
std::size_t UDateTime::Hash() const {
    const std::size_t ticks = std::hash<std::int64_t>()(DateTime.Ticks());
    return ticks ^
           (std::hash<std::string>()(_dateTime) + 0x9e3779b97f4a7c15ULL + (ticks << 6) + (ticks >> 2));
}

} // namespace Companion
