/*
 * Holds the timings, colours and size offsets of the glasses animations as plain values in memory.
 * The getters override the read-only interface, while the setters and FromJson are declared on
 * this concrete class, so code that fills the values works with GlassesParameters itself. Getters
 * hand out copies, so a value fetched earlier does not follow a later setter call or load. Nothing
 * here locks or notifies, so a reader sees a change the next time it asks.
 */
#pragma once

#include "Db/GlassesParameters/IGlassesParameters.h"
#include "Db/ParametersAsset.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

// ParametersAsset contributes just a virtual destructor; the values and their accessors all live
// in this class.
class GlassesParameters : public ParametersAsset, public IGlassesParameters {
public:
    static constexpr std::string_view AssetName = "GlassesParameters";
    // Group labels of the authoring tool.
    static constexpr std::string_view Animations = "Animations";
    static constexpr std::string_view Tutorial = "Tutorial";

    MotionParameters CameraFadeMotionParameters() const override { return _cameraFadeMotionParameters; }
    // Stores the value as given, with no range check, as do the other setters here; the matching
    // getter returns it from the next call on.
    void SetCameraFadeMotionParameters(MotionParameters value) { _cameraFadeMotionParameters = value; }
    MotionParameters SuccessMotionParameters() const override { return _successMotionParameters; }
    void SetSuccessMotionParameters(MotionParameters value) { _successMotionParameters = value; }
    MotionParameters FailedMotionParameters() const override { return _failedMotionParameters; }
    void SetFailedMotionParameters(MotionParameters value) { _failedMotionParameters = value; }
    MotionParameters ScanningElementsMotionParameters() const override {
        return _scanningElementsMotionParameters;
    }
    void SetScanningElementsMotionParameters(MotionParameters value) {
        _scanningElementsMotionParameters = value;
    }
    MotionParameters PendingDisableMotionParameters() const override {
        return _pendingDisableMotionParameters;
    }
    void SetPendingDisableMotionParameters(MotionParameters value) {
        _pendingDisableMotionParameters = value;
    }
    Platform::Color SuccessColor() const override { return _successColor; }
    void SetSuccessColor(Platform::Color value) { _successColor = value; }
    Platform::Color FailedColor() const override { return _failedColor; }
    void SetFailedColor(Platform::Color value) { _failedColor = value; }
    float FrameSizeDelta() const override { return _frameSizeDelta; }
    void SetFrameSizeDelta(float value) { _frameSizeDelta = value; }
    glm::vec2 FirstGlassesSizeDelta() const override { return _firstGlassesSizeDelta; }
    void SetFirstGlassesSizeDelta(glm::vec2 value) { _firstGlassesSizeDelta = value; }
    MotionParameters FirstStepMotionParameters() const override { return _firstStepMotionParameters; }
    void SetFirstStepMotionParameters(MotionParameters value) { _firstStepMotionParameters = value; }
    glm::vec2 SecondGlassesSizeDelta() const override { return _secondGlassesSizeDelta; }
    void SetSecondGlassesSizeDelta(glm::vec2 value) { _secondGlassesSizeDelta = value; }
    MotionParameters SecondStepMotionParameters() const override { return _secondStepMotionParameters; }
    void SetSecondStepMotionParameters(MotionParameters value) { _secondStepMotionParameters = value; }
    glm::vec2 PikesSizeDelta() const override { return _pikesSizeDelta; }
    void SetPikesSizeDelta(glm::vec2 value) { _pikesSizeDelta = value; }
    float GlassesMoveDelta() const override { return _glassesMoveDelta; }
    void SetGlassesMoveDelta(float value) { _glassesMoveDelta = value; }

    // Not const and not marked as an override, so loading needs the concrete object, not a const
    // view of it.
    void FromJson(const nlohmann::json& json);

private:
    // No initialiser here or on the other motion members, so before a load they hold the defaults
    // that MotionParameters itself defines.
    MotionParameters _cameraFadeMotionParameters;
    MotionParameters _successMotionParameters;
    MotionParameters _failedMotionParameters;
    MotionParameters _scanningElementsMotionParameters;
    MotionParameters _pendingDisableMotionParameters;
    // All four components are given explicitly, so the colour has a defined value even when read
    // before a load.
    Platform::Color _successColor{0, 0, 0, 0};
    Platform::Color _failedColor{0, 0, 0, 0};
    float _frameSizeDelta = 0;
    // The zeros are needed: by default a glm vector leaves its components uninitialised, and an
    // early read would return garbage.
    glm::vec2 _firstGlassesSizeDelta{0, 0};
    MotionParameters _firstStepMotionParameters;
    glm::vec2 _secondGlassesSizeDelta{0, 0};
    MotionParameters _secondStepMotionParameters;
    glm::vec2 _pikesSizeDelta{0, 0};
    // A plain float member has no default value of its own, so the initialiser keeps a read before
    // loading defined.
    float _glassesMoveDelta = 0;
};

} // namespace Companion
