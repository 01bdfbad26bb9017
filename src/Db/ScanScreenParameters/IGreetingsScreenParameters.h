#pragma once

#include "Common/Extensions/MotionParameters.h"

namespace Companion {

// Animation values of the first screen and of the QR scan overlay. Read-only.
class IGreetingsScreenParameters {
public:
    virtual ~IGreetingsScreenParameters() = default;

    // Local units the scan overlay's close button slides down while hiding.
    virtual float TargetButtonOffset() const = 0;
    virtual MotionParameters ButtonMotionParameters() const = 0;
    // Not read at run time.
    virtual MotionParameters ScrollingMotionParameters() const = 0;
    // The environment pager's snap and its page dots' transition.
    virtual MotionParameters SnapScrollMotionParameters() const = 0;
};

} // namespace Companion
