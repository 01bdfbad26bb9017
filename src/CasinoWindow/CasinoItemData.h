#pragma once

#include "Platform/Graphics/Color.h"

#include <memory>
#include <string>

namespace Platform {
class Sprite;
}

namespace Companion {

// One partner casino card. A plain value.
struct CasinoItemData {
    Platform::Color AccentColor = Platform::Colors::White;
    std::shared_ptr<Platform::Sprite> TextLogo;
    std::string Url;
};

} // namespace Companion
