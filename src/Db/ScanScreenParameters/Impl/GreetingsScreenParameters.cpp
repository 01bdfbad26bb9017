/*
 * Loads the first screen's and scan overlay's animation values; each key is spelled like its
 * getter, so renaming one in the asset needs the same change here.
 */
#include "Db/ScanScreenParameters/Impl/GreetingsScreenParameters.h"

#include "Db/ConfigJson.h"

namespace Companion {

void GreetingsScreenParameters::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "TargetButtonOffset", _targetButtonOffset);
    ReadConfig(json, "ButtonMotionParameters", _buttonMotionParameters);
    ReadConfig(json, "ScrollingMotionParameters", _scrollingMotionParameters);
    ReadConfig(json, "SnapScrollMotionParameters", _snapScrollMotionParameters);
}

} // namespace Companion
