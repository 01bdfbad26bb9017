#pragma once

#include "Db/MusicConfig/IMusicConfig.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

class MusicConfig : public IMusicConfig {
public:
    static constexpr std::string_view AssetName = "Music_Config";

    const std::vector<Music>& GetMusic() const override { return _music; }

    // "Music": an array of entries, replacing the whole list; sound paths
    // relative to the working folder.
    void FromJson(const nlohmann::json& json);
    // The same with sound paths relative to the assets folder above
    // `configFolder`.
    void FromJson(const nlohmann::json& json, const std::filesystem::path& configFolder);

private:
    std::vector<Music> _music;
};

} // namespace Companion
