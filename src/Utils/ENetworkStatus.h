#pragma once

#include <cstdint>

namespace Companion {

// The support manager's status.
enum class ENetworkStatus : std::int32_t {
    None = 0,
    Offline = 1,
    Online = 2,
};

} // namespace Companion
