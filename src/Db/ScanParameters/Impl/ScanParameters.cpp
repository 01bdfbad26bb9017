/*
 * Copies the scanner's camera limit and decoding pace from JSON into their fields.
 */
#include "Db/ScanParameters/Impl/ScanParameters.h"

#include "Db/ConfigJson.h"

namespace Companion {

void ScanParameters::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "MaxCameraResolution", _maxCameraResolution);
    ReadConfig(json, "ScanDelay", _scanDelay);
}

} // namespace Companion
