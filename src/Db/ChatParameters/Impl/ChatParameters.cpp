/*
 * Reads the chat's values from a JSON object over those already held.
 */
#include "Db/ChatParameters/Impl/ChatParameters.h"

#include "Db/ConfigJson.h"

namespace Companion {

// A member of the wrong type throws and skips the reads after it; the loader then discards the
// half-changed copy.
void ChatParameters::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "PreLoadDifference", _preLoadDifference);
    ReadConfig(json, "SnapOffset", _snapOffset);
    ReadConfig(json, "KeyboardTopPadding", _keyboardTopPadding);
    ReadConfig(json, "ManagerStatusRequestDelayMinutes", _managerStatusRequestDelayMinutes);
}

} // namespace Companion
