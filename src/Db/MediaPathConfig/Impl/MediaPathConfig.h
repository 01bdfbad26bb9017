/*
 * Stores the videos by key and exposes them read-only through IMediaPathConfig.
 */
#pragma once

#include "Db/MediaPathConfig/IMediaPathConfig.h"
#include "Db/MediaPathConfig/WindowToPath.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

class MediaPathConfig : public IMediaPathConfig {
public:
    static constexpr std::string_view AssetName = "MediaPath_Config";

    // Returns a reference into this object, so it must not outlive the config, and a later
    // FromJson works on the same dictionary the caller is looking at.
    const std::unordered_map<std::string, MediaPath>& MediaPaths() const override { return _mediaPaths; }

    // "MediaPaths": the dictionary's saved form {"m_keys": [...], "m_values": [...]}.
    void FromJson(const nlohmann::json& json);

private:
    WindowToPath _mediaPaths;
};

} // namespace Companion
