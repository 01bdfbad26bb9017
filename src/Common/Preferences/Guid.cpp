/*
 * Converts between the 36-character text and 16 bytes, two digits to a byte in reading order, so
 * parsing and printing round-trip apart from letter case. Parsing checks length first, then each
 * character by its position.
 */
#include "Common/Preferences/Guid.h"

namespace Companion {

namespace {

int HexValue(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}

bool IsHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

} // namespace

std::optional<Guid> Guid::TryParse(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes{};
    std::size_t digit = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (IsHyphenPosition(index)) {
            if (text[index] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const int value = HexValue(text[index]);
        if (value < 0) {
            return std::nullopt;
        }
        // The first digit of a pair lands in the low half and the second pushes it up: "7f" gives
        // 0x07, then 0x7F. Four of the 36 positions are hyphens, so digit ends at 32 and the index
        // never passes 15.
        bytes[digit / 2] = static_cast<std::uint8_t>(bytes[digit / 2] << 4 | value);
        ++digit;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t index = 0; index < _bytes.size(); ++index) {
        // These count bytes, not characters: 4 bytes are 8 digits, matching the first hyphen at
        // text index 8.
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text.push_back('-');
        }
        text.push_back(Digits[_bytes[index] >> 4]);
        text.push_back(Digits[_bytes[index] & 0x0F]);
    }
    return text;
}

} // namespace Companion
