/*
 * Reads the tutorial's step limits and delay; the key strings must match the asset's spelling
 * exactly.
 */
#include "Db/TutorialConfig/Impl/TutorialConfig.h"

#include "Db/ConfigJson.h"

namespace Companion {

void TutorialConfig::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "MaxDockTutorialSteps", _maxDockTutorialSteps);
    ReadConfig(json, "MaxTutorialSteps", _maxTutorialSteps);
    ReadConfig(json, "DelayAfterDockTutorial", _delayAfterDockTutorial);
}

} // namespace Companion
