#pragma once

#include <cstdint>

namespace Companion {

// Levels in order of severity; a logger writes its set level and above.
enum class LogLevel : std::int32_t {
    Verbose = 0,
    Debug = 1,
    Information = 2,
    Warning = 3,
    Error = 4,
    Fatal = 5,
};

} // namespace Companion
