#pragma once

// The phone's gyroscope and attitude sensor. A desktop has neither: the
// attitude stays the identity (the device lying flat, screen up) unless a
// test or script sets one. Main thread only.

#include <glm/gtc/quaternion.hpp>

namespace Platform {

class Gyroscope {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
    static bool AttitudeSensorEnabled();
    static void SetAttitudeSensorEnabled(bool enabled);

    // The device's rotation in the sensor's frame.
    static glm::quat Attitude();
    static void SetAttitude(glm::quat attitude);
};

} // namespace Platform
