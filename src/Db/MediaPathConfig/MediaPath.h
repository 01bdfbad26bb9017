#pragma once

// The video player's description of one video: a path and what it is
// relative to. In JSON: {"Path": "...", "Type": "AbsolutePathOrUrl" |
// "RelativeToAssetsFolder" | "RelativeToPersistentDataFolder"}; the type
// defaults to the assets folder.

#include <nlohmann/json.hpp>
#include <string>

namespace Companion {

enum class MediaPathType {
    AbsolutePathOrUrl,
    RelativeToAssetsFolder,
    RelativeToPersistentDataFolder,
};

struct MediaPath {
    std::string Path;
    MediaPathType Type = MediaPathType::RelativeToAssetsFolder;

    bool operator==(const MediaPath&) const = default;
};

// An unknown type name throws nlohmann's out-of-range error.
inline void from_json(const nlohmann::json& json, MediaPath& value) {
    value = MediaPath{};
    json.at("Path").get_to(value.Path);
    if (auto found = json.find("Type"); found != json.end()) {
        const auto name = found->get<std::string>();
        if (name == "AbsolutePathOrUrl") {
            value.Type = MediaPathType::AbsolutePathOrUrl;
        } else if (name == "RelativeToAssetsFolder") {
            value.Type = MediaPathType::RelativeToAssetsFolder;
        } else if (name == "RelativeToPersistentDataFolder") {
            value.Type = MediaPathType::RelativeToPersistentDataFolder;
        } else {
            throw nlohmann::json::out_of_range::create(406, "unknown media path type '" + name + "'", &json);
        }
    }
}

} // namespace Companion
