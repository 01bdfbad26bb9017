#pragma once

#include <cstdint>

namespace Companion {

// Kinds of feed item; All is the feed filter that admits every kind, not a flag set.
enum class EFeedItemType : std::int32_t {
    None = 0,
    News = 1,
    Bonus = 2,
    VRContent = 3,
    All = 2147483647,
};

} // namespace Companion
