#pragma once

// Reads an HTML colour text as the server sends it: a number sign followed
// by 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA) or one
// of the basic colour names (case-insensitive). Pure, any thread.

#include "Platform/Graphics/Color.h"

#include <optional>
#include <string_view>

namespace Companion {

class HtmlColor {
public:
    HtmlColor() = delete;

    // The colour, or none for a text it does not accept.
    static std::optional<Platform::Color> TryParse(std::string_view text);
};

} // namespace Companion
