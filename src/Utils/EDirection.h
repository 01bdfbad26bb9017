#pragma once

#include <cstdint>

namespace Companion {

// One side of a layout group's inner margin.
enum class EDirection : std::int32_t {
    None = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
    Left = 4,
};

} // namespace Companion
