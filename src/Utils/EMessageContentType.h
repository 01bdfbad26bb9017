#pragma once

#include <cstdint>

namespace Companion {

// What a chat message holds.
enum class EMessageContentType : std::int32_t {
    None = 0,
    Text = 1,
    Image = 2,
};

} // namespace Companion
