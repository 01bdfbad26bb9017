#pragma once

#include <cstdint>

namespace Companion {

// Progress of a one-time load.
enum class EInitializingState : std::int32_t {
    None = 0,
    Pending = 1,
    Done = 2,
};

} // namespace Companion
