#pragma once

#include <cstdint>

namespace Companion {

// Kinds of bonus.
enum class EBonusType : std::int32_t {
    None = 0,
    FreeBet = 1,
};

} // namespace Companion
