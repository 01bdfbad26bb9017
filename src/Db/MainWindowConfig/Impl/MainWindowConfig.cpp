/*
 * Fills the home window's motion values from one JSON document, one key per field.
 */
#include "Db/MainWindowConfig/Impl/MainWindowConfig.h"

#include "Db/ConfigJson.h"

namespace Companion {

// Fields are written one after another, so if a read throws, the fields above it already hold
// their new values.
void MainWindowConfig::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "FeedPreloadIndent", _feedPreloadIndent);
    ReadConfig(json, "MoveRange", _moveRange);
    ReadConfig(json, "RotationRange", _rotationRange);
    ReadConfig(json, "MotionDurationRange", _motionDurationRange);
    ReadConfig(json, "DelayBetweenMotions", _delayBetweenMotions);
    ReadConfig(json, "MoveEase", _moveEase);
    ReadConfig(json, "ScrollMotionParameters", _scrollMotionParameters);
}

} // namespace Companion
