#pragma once

#include <cstdint>

namespace Companion {

// The partner casinos.
enum class EPartnerName : std::int32_t {
    None = 0,
    Endlesscasino = 1,
    ZentoCasino = 2,
    Ledgerchief = 3,
    BuzzloCasino = 4,
    AmberPurse = 5,
};

} // namespace Companion
