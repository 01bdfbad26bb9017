/*
 * Loads the video dictionary from a document's "MediaPaths" entry; a document without it, or one
 * that is no object, changes nothing.
 */
#include "Db/MediaPathConfig/Impl/MediaPathConfig.h"

#include <nlohmann/json.hpp>

namespace Companion {

void MediaPathConfig::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return;
    }
    if (auto found = json.find("MediaPaths"); found != json.end()) {
        _mediaPaths.FromJson(*found);
    }
}

} // namespace Companion
