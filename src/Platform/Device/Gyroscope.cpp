/*
 * Keeps both enabled flags and the attitude in one static state that the accessors read and write.
 * The flags are independent of each other, and neither changes the attitude that is returned.
 */
#include "Platform/Device/Gyroscope.h"

namespace Platform {

namespace {

struct SensorState {
    bool Enabled = false;
    bool AttitudeEnabled = false;
    // The first component is w, which makes this the identity rotation.
    glm::quat Attitude{1, 0, 0, 0};
};

SensorState& State() {
    static SensorState state;
    return state;
}

} // namespace

bool Gyroscope::Enabled() {
    return State().Enabled;
}

void Gyroscope::SetEnabled(bool enabled) {
    State().Enabled = enabled;
}

bool Gyroscope::AttitudeSensorEnabled() {
    return State().AttitudeEnabled;
}

void Gyroscope::SetAttitudeSensorEnabled(bool enabled) {
    State().AttitudeEnabled = enabled;
}

glm::quat Gyroscope::Attitude() {
    return State().Attitude;
}

void Gyroscope::SetAttitude(glm::quat attitude) {
    State().Attitude = attitude;
}

} // namespace Platform
