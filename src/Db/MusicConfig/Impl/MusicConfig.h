#pragma once

#include "Db/MusicConfig/IMusicConfig.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Companion {

class MusicConfig : public IMusicConfig {
public:
    static constexpr std::string_view AssetName = "Music_Config";

    const std::vector<Music>& GetMusic() const override { return _music; }

    // "Music": an array of entries, replacing the whole list.
    void FromJson(const nlohmann::json& json);

private:
    std::vector<Music> _music;
};

} // namespace Companion
