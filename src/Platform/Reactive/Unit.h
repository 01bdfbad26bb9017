#pragma once

// The value of streams that carry no data (button presses, "something
// happened" signals). Thread-agnostic.

namespace Platform {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) = default;
};

} // namespace Platform
