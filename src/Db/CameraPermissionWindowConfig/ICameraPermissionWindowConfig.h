#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Platform/Graphics/Color.h"

namespace Companion {

// The camera-permission window's transitions. Read-only.
class ICameraPermissionWindowConfig {
public:
    virtual ~ICameraPermissionWindowConfig() = default;

    // Cross-fades and radial colour change of the success and failure transitions.
    virtual MotionParameters AnimationTransitionMotionParameters() const = 0;
    // Seconds of real time that end the success transition.
    virtual float SuccessWindowShowDelay() const = 0;
    // Radial gradient colour on success.
    virtual Platform::Color SuccessRadialColor() const = 0;
    // Not read at run time.
    virtual Platform::Color InitialRadialColor() const = 0;
    // Radial gradient colour on failure.
    virtual Platform::Color FailedRadialColor() const = 0;
};

} // namespace Companion
