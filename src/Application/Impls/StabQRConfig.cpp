/*
 * Copies two tokens from a JSON document in turn, so a type error in the second leaves the first
 * already replaced.
 */
#include "Application/Impls/StabQRConfig.h"

#include "Platform/Assets/DataAsset.h"

namespace Companion {

void StabQRConfig::FromJson(const nlohmann::json& json) {
    Platform::ReadOver(json, "QRStabTokenFirst", _qrStabTokenFirst);
    Platform::ReadOver(json, "QRStabTokenSecond", _qrStabTokenSecond);
}

} // namespace Companion
