#include "Db/MusicConfig/Impl/MusicConfig.h"

#include "Db/ConfigJson.h"

namespace Companion {

void MusicConfig::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "Music", _music);
}

} // namespace Companion
