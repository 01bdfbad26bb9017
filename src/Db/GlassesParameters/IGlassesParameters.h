#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Platform/Graphics/Color.h"

#include <glm/vec2.hpp>

namespace Companion {

// The QR-camera window's animations and tints. Read-only.
class IGlassesParameters {
public:
    virtual ~IGlassesParameters() = default;

    // Camera image fade-in when its texture is assigned.
    virtual MotionParameters CameraFadeMotionParameters() const = 0;
    // The success animation.
    virtual MotionParameters SuccessMotionParameters() const = 0;
    // The failure animation.
    virtual MotionParameters FailedMotionParameters() const = 0;
    // Fade-in of the scanning elements as success starts.
    virtual MotionParameters ScanningElementsMotionParameters() const = 0;
    // End of the pending look.
    virtual MotionParameters PendingDisableMotionParameters() const = 0;
    // Tint reached by the success animation.
    virtual Platform::Color SuccessColor() const = 0;
    // Tint reached by the failure animation.
    virtual Platform::Color FailedColor() const = 0;
    // Local units added to the frame's width and height as the pending look ends.
    virtual float FrameSizeDelta() const = 0;
    // Not read at run time.
    virtual glm::vec2 FirstGlassesSizeDelta() const = 0;
    // Not read at run time.
    virtual MotionParameters FirstStepMotionParameters() const = 0;
    // Not read at run time.
    virtual glm::vec2 SecondGlassesSizeDelta() const = 0;
    // Not read at run time.
    virtual MotionParameters SecondStepMotionParameters() const = 0;
    // Not read at run time.
    virtual glm::vec2 PikesSizeDelta() const = 0;
    // Not read at run time.
    virtual float GlassesMoveDelta() const = 0;
};

} // namespace Companion
