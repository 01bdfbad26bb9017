#pragma once

#include "Db/MusicConfig/Music.h"

#include <vector>

namespace Companion {

// The demonstration mode's tracks, in the order shown. Read-only.
class IMusicConfig {
public:
    virtual ~IMusicConfig() = default;

    // The stored list itself, not a copy.
    virtual const std::vector<Music>& GetMusic() const = 0;
};

} // namespace Companion
