#pragma once

// A 128-bit identifier in its standard text form: 32 lowercase hexadecimal
// digits in groups of 8-4-4-4-12 joined by hyphens. A value type, free to use
// from any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Companion {

class Guid {
public:
    // All zeros.
    constexpr Guid() = default;
    explicit constexpr Guid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

    // Accepts the hyphenated form in either case; anything else gives none.
    static std::optional<Guid> TryParse(std::string_view text);

    // The hyphenated lowercase form (36 characters).
    std::string ToString() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

} // namespace Companion
