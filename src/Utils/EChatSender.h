#pragma once

#include <cstdint>

namespace Companion {

// Who wrote a chat message.
enum class EChatSender : std::int32_t {
    None = 0,
    User = 1,
    Manager = 2,
};

} // namespace Companion
