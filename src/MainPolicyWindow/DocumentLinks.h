#pragma once

// The documents the policy pages link to, as our own site publishes them.

#include <array>

namespace Companion {

struct DocumentLink {
    const char* Title;
    const char* Url;
};

inline constexpr std::array<DocumentLink, 3> DocumentLinks{{
    {"Privacy policy", "https://companion.example/legal/privacy"},
    {"Terms of use", "https://companion.example/legal/terms"},
    {"Responsible gaming", "https://companion.example/legal/responsible-gaming"},
}};

} // namespace Companion
