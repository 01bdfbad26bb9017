#pragma once

#include <cstdint>

namespace Companion {

// The outcome of a runtime permission request.
enum class EPermissionStates : std::int32_t {
    None = 0,
    DontAskAgain = 1,
    Denied = 2,
    Granted = 3,
};

} // namespace Companion
