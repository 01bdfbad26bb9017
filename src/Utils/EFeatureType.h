#pragma once

#include <cstdint>

namespace Companion {

// The platform features on the home window.
enum class EFeatureType : std::int32_t {
    None = 0,
    Promotion = 1,
    VR = 2,
    Hot = 3,
};

} // namespace Companion
