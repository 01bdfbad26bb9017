#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A picture size a camera offers, in pixels.
struct CameraResolution {
    int Width = 0;
    int Height = 0;

    friend bool operator==(const CameraResolution&, const CameraResolution&) = default;
};

// What the platform tells about one camera. A camera that cannot say which
// sizes it offers has no list at all, which is not the same as an empty one.
struct CameraDevice {
    std::string Name;
    // True for a camera that faces the user.
    bool IsFrontFacing = false;
    std::optional<std::vector<CameraResolution>> AvailableResolutions;

    friend bool operator==(const CameraDevice&, const CameraDevice&) = default;
};

} // namespace Platform
