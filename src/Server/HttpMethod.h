#pragma once

#include <cstdint>
#include <string_view>

namespace Companion {

enum class HttpMethod : std::int32_t { Get = 0, Post = 1, Put = 2 };

// "Get", "Post" or "Put"; the number in text for any other value.
std::string_view ToString(HttpMethod method);

} // namespace Companion
