/*
 * Stores the animation values of the first screen and the scan overlay. FromJson or the setters
 * fill the fields, and the screens read copies through IGreetingsScreenParameters, so a value
 * already fetched stays as it was when the fields change.
 */
#pragma once

#include "Db/ParametersAsset.h"
#include "Db/ScanScreenParameters/IGreetingsScreenParameters.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

// The two bases are unrelated types, so code holding one of them has to go through this class to
// reach the other.
class GreetingsScreenParameters : public ParametersAsset, public IGreetingsScreenParameters {
public:
    static constexpr std::string_view AssetName = "GreetingsScreenParameters";

    float TargetButtonOffset() const override { return _targetButtonOffset; }
    // Local units, stored without a check on sign or size.
    void SetTargetButtonOffset(float value) { _targetButtonOffset = value; }
    MotionParameters ButtonMotionParameters() const override { return _buttonMotionParameters; }
    void SetButtonMotionParameters(MotionParameters value) { _buttonMotionParameters = value; }
    MotionParameters ScrollingMotionParameters() const override { return _scrollingMotionParameters; }
    void SetScrollingMotionParameters(MotionParameters value) { _scrollingMotionParameters = value; }
    MotionParameters SnapScrollMotionParameters() const override { return _snapScrollMotionParameters; }
    void SetSnapScrollMotionParameters(MotionParameters value) { _snapScrollMotionParameters = value; }

    void FromJson(const nlohmann::json& json);

private:
    // With 0 the close button does not slide at all while hiding.
    float _targetButtonOffset = 0;
    MotionParameters _buttonMotionParameters;
    MotionParameters _scrollingMotionParameters;
    MotionParameters _snapScrollMotionParameters;
};

} // namespace Companion
