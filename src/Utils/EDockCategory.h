#pragma once

#include <cstdint>

namespace Companion {

// The dock's tab categories; the signed-in dock switches among Home,
// Bonuses, Chat and Casino, the demonstration dock among Home, Chat, Music
// and Tasks.
enum class EDockCategory : std::int32_t {
    None = 0,
    Home = 1,
    Bonuses = 2,
    Chat = 3,
    Casino = 4,
    Music = 5,
    Tasks = 6,
};

} // namespace Companion
