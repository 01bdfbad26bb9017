#pragma once

// One entry of the demonstration music list. In JSON:
// {"Audio": "<sound file>", "Name": "...", "Author": "..."}; the sound
// file's path is relative to the assets folder (the configuration folder's
// parent), and it is decoded when first played.

#include "Platform/Media/AudioFileDecoder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Companion {

struct Music {
    // None for an entry without sound.
    std::shared_ptr<const Platform::AudioClipAsset> Audio;
    std::string Name;
    std::string Author;
    // Set by the music window when it shows the entry.
    std::function<void(const Music&)> TouchCallback;

    // The same sound, name and author; the callback is not compared.
    bool operator==(const Music& other) const {
        return Audio == other.Audio && Name == other.Name && Author == other.Author;
    }
};

// `assetsFolder` anchors a relative "Audio" path.
inline void ReadMusic(const nlohmann::json& json, Music& value, const std::filesystem::path& assetsFolder) {
    value = Music{};
    if (auto found = json.find("Audio"); found != json.end() && !found->is_null()) {
        const std::filesystem::path path(found->get<std::string>());
        if (!path.empty()) {
            value.Audio = std::make_shared<const Platform::AudioClipAsset>(
                path.is_absolute() ? path : assetsFolder / path);
        }
    }
    if (auto found = json.find("Name"); found != json.end()) {
        found->get_to(value.Name);
    }
    if (auto found = json.find("Author"); found != json.end()) {
        found->get_to(value.Author);
    }
}

inline void from_json(const nlohmann::json& json, Music& value) {
    ReadMusic(json, value, {});
}

} // namespace Companion
