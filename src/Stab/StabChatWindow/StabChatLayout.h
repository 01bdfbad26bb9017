#pragma once

#include <cmath>
#include <cstdint>

namespace Companion {

// The chat's bottom padding with a keyboard `keyboardHeight` screen pixels
// high: the keyboard scaled from the screen to the chat's own height, plus
// the configured gap above it; the resting padding without a keyboard.
inline int ChatBottomPadding(int keyboardHeight, float canvasHeight, int screenHeight, int initialBottomPadding,
                             float keyboardTopPadding) {
    const std::int64_t scaled =
        screenHeight == 0 ? 0
                          : static_cast<std::int64_t>(keyboardHeight) * static_cast<std::int64_t>(canvasHeight) /
                                screenHeight;
    if (scaled == 0) {
        return initialBottomPadding;
    }
    return static_cast<int>(scaled) + static_cast<int>(keyboardTopPadding);
}

} // namespace Companion
