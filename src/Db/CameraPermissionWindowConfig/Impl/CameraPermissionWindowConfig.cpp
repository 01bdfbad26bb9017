/*
 * Reads the camera-permission window's values from a JSON object over those already held.
 */
#include "Db/CameraPermissionWindowConfig/Impl/CameraPermissionWindowConfig.h"

#include "Db/ConfigJson.h"

namespace Companion {

// Fields are written one by one, so a throw at a later member leaves the earlier ones changed.
// ConfigurationLoader passes a copy and drops it on failure.
void CameraPermissionWindowConfig::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "AnimationTransitionMotionParameters", _animationTransitionMotionParameters);
    ReadConfig(json, "SuccessWindowShowDelay", _successWindowShowDelay);
    ReadConfig(json, "SuccessRadialColor", _successRadialColor);
    ReadConfig(json, "InitialRadialColor", _initialRadialColor);
    ReadConfig(json, "FailedRadialColor", _failedRadialColor);
}

} // namespace Companion
