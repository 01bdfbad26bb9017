#pragma once

#include <cstdint>

namespace Companion {

// The look of the headset activation window. Nothing sets Request: the
// view starts in the request look.
enum class EVRTutorialState : std::int32_t {
    None = 0,
    Request = 1,
    Activating = 2,
    Failed = 3,
    Success = 4,
};

} // namespace Companion
