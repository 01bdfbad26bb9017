/*
 * Reads the QR-camera window's animations, tints and sizes from a JSON object over those already
 * held.
 */
#include "Db/GlassesParameters/Impl/GlassesParameters.h"

#include "Db/ConfigJson.h"

namespace Companion {

// Each key is independent and may be missing. The first bad value throws, leaving the fields above
// it already changed, so callers that need all or nothing must work on a copy, as
// ConfigurationLoader does.
void GlassesParameters::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "CameraFadeMotionParameters", _cameraFadeMotionParameters);
    ReadConfig(json, "SuccessMotionParameters", _successMotionParameters);
    ReadConfig(json, "FailedMotionParameters", _failedMotionParameters);
    ReadConfig(json, "ScanningElementsMotionParameters", _scanningElementsMotionParameters);
    ReadConfig(json, "PendingDisableMotionParameters", _pendingDisableMotionParameters);
    ReadConfig(json, "SuccessColor", _successColor);
    ReadConfig(json, "FailedColor", _failedColor);
    ReadConfig(json, "FrameSizeDelta", _frameSizeDelta);
    // Vectors use their own overload, which wants exactly two numbers: [10, 20] is stored, while
    // [10] throws a type error before the field is touched.
    ReadConfig(json, "FirstGlassesSizeDelta", _firstGlassesSizeDelta);
    ReadConfig(json, "FirstStepMotionParameters", _firstStepMotionParameters);
    ReadConfig(json, "SecondGlassesSizeDelta", _secondGlassesSizeDelta);
    ReadConfig(json, "SecondStepMotionParameters", _secondStepMotionParameters);
    ReadConfig(json, "PikesSizeDelta", _pikesSizeDelta);
    ReadConfig(json, "GlassesMoveDelta", _glassesMoveDelta);
}

} // namespace Companion
