/*
 * Turns a colour text into a colour, choosing the way by its first character. A text that starts
 * with a number sign is read digit by digit through HexDigit and assembled into four channels; any
 * other text is lower-cased and looked up in the Names table. Whatever fits neither way gives no
 * colour instead of an exception.
 */
#include "Services/PartnersService/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Companion {

namespace {

int HexDigit(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

// The keys must be lower case, since TryParse lowers the text before comparing. The array size
// must follow the number of entries: too small does not compile, too large leaves blank entries at
// the end.
constexpr std::array<std::pair<std::string_view, Platform::Color32>, 23> Names{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

} // namespace

std::optional<Platform::Color> HtmlColor::TryParse(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char character) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        });
        for (const auto& [name, color] : Names) {
            if (name == lower) {
                return color.ToColor();
            }
        }
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    // This check also keeps the loop below inside the 8 elements of `values`.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    std::array<int, 8> values{};
    for (std::size_t index = 0; index < digits.size(); ++index) {
        values[index] = HexDigit(digits[index]);
        if (values[index] < 0) {
            return std::nullopt;
        }
    }
    // Alpha starts opaque and stays so for 3 or 6 digits, which fill just the first three
    // channels.
    std::array<int, 4> channels{0, 0, 0, 255};
    const bool shortForm = digits.size() <= 4;
    const std::size_t count = shortForm ? digits.size() : digits.size() / 2;
    for (std::size_t channel = 0; channel < count; ++channel) {
        // A single digit stands for itself doubled, d * 16 + d = d * 17: "#f80" gives 255, 136, 0.
        // With pairs, "#ff8000" gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
        channels[channel] =
            shortForm ? values[channel] * 17 : values[channel * 2] * 16 + values[channel * 2 + 1];
    }
    return Platform::Color32{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                             static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3])}
        .ToColor();
}

} // namespace Companion
