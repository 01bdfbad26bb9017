/*
 * Reads the track list in two ways, which differ in the folder that anchors relative sound paths.
 */
#include "Db/MusicConfig/Impl/MusicConfig.h"

#include "Db/ConfigJson.h"

namespace Companion {

void MusicConfig::FromJson(const nlohmann::json& json) {
    ReadConfig(json, "Music", _music);
}

// For example, with configFolder "Data/Config" the entry "Sounds/a.wav" becomes
// "Data/Sounds/a.wav". Pass the folder without a trailing separator, since parent_path of
// "Data/Config/" is "Data/Config".
void MusicConfig::FromJson(const nlohmann::json& json, const std::filesystem::path& configFolder) {
    if (!json.is_object()) {
        return;
    }
    const auto found = json.find("Music");
    if (found == json.end()) {
        return;
    }
    // Built aside and moved in at the end, so an entry that throws leaves the old list whole.
    std::vector<Music> music;
    // A "Music" value that is not an array makes get_ref throw a type error.
    for (const nlohmann::json& entry : found->get_ref<const nlohmann::json::array_t&>()) {
        ReadMusic(entry, music.emplace_back(), configFolder.parent_path());
    }
    _music = std::move(music);
}

} // namespace Companion
