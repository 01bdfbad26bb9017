#pragma once

#include <cstdint>

namespace Companion {

// The look of the QR-camera window and the scan overlay during a sign-in.
enum class EGlassesScanState : std::int32_t {
    None = 0,
    WaitForQr = 1,
    Pending = 2,
    Success = 3,
    Failed = 4,
};

} // namespace Companion
