#pragma once

#include <glm/vec2.hpp>

namespace Companion {

// The QR scanner's camera limit and pace. Read-only.
class IScanParameters {
public:
    virtual ~IScanParameters() = default;

    // Upper bound (width, height) of the camera image requested for scanning.
    virtual glm::ivec2 MaxCameraResolution() const = 0;
    // Seconds of real time between two decoding attempts.
    virtual float ScanDelay() const = 0;
};

} // namespace Companion
