/*
 * Holds the camera-permission window's values behind a read-only interface. The loader fills them
 * through FromJson before they are shared; readers get copies through the getters, and the setters
 * exist on the concrete class only.
 */
#pragma once

#include "Db/CameraPermissionWindowConfig/ICameraPermissionWindowConfig.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

class CameraPermissionWindowConfig : public ICameraPermissionWindowConfig {
public:
    // The loader appends ".json", so the values come from "CameraPermissionWindow_Config.json" in
    // each configuration folder.
    static constexpr std::string_view AssetName = "CameraPermissionWindow_Config";

    MotionParameters AnimationTransitionMotionParameters() const override {
        return _animationTransitionMotionParameters;
    }
    void SetAnimationTransitionMotionParameters(MotionParameters value) {
        _animationTransitionMotionParameters = value;
    }
    float SuccessWindowShowDelay() const override { return _successWindowShowDelay; }
    void SetSuccessWindowShowDelay(float value) { _successWindowShowDelay = value; }
    Platform::Color SuccessRadialColor() const override { return _successRadialColor; }
    void SetSuccessRadialColor(Platform::Color value) { _successRadialColor = value; }
    Platform::Color InitialRadialColor() const override { return _initialRadialColor; }
    void SetInitialRadialColor(Platform::Color value) { _initialRadialColor = value; }
    Platform::Color FailedRadialColor() const override { return _failedRadialColor; }
    void SetFailedRadialColor(Platform::Color value) { _failedRadialColor = value; }

    // Members absent from the document keep their present value, which lets a later folder
    // override a single one.
    void FromJson(const nlohmann::json& json);

private:
    MotionParameters _animationTransitionMotionParameters;
    // With no configured value the delay is zero seconds.
    float _successWindowShowDelay = 0;
    // The three colours start fully transparent, so a colour the configuration leaves out has no
    // opacity.
    Platform::Color _successRadialColor{0, 0, 0, 0};
    Platform::Color _initialRadialColor{0, 0, 0, 0};
    Platform::Color _failedRadialColor{0, 0, 0, 0};
};

} // namespace Companion
