#pragma once

#include <cstddef>

namespace Companion::Veltrane {

// The payload of states without one; all values are equal.
struct EmptyPayload {
    static const EmptyPayload Default;

    constexpr bool operator==(const EmptyPayload&) const { return true; }
    constexpr std::size_t GetHashCode() const { return 0; }
};

inline constexpr EmptyPayload EmptyPayload::Default{};

} // namespace Companion::Veltrane
