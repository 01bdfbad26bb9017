#pragma once

#include "Db/MediaPathConfig/MediaPath.h"

#include <string>
#include <unordered_map>

namespace Companion {

// The videos shown by windows, by key ("Goldreach"). Read-only; a key the
// asset lacks is an error of the lookup (at()), never an empty path.
class IMediaPathConfig {
public:
    virtual ~IMediaPathConfig() = default;

    // The stored dictionary itself, not a copy.
    virtual const std::unordered_map<std::string, MediaPath>& MediaPaths() const = 0;
};

} // namespace Companion
