#pragma once

#include "Platform/Graphics/Color.h"

#include <memory>
#include <string>

namespace Platform {
class Sprite;
}

namespace Companion {

// One partner casino as the partners service built it. A plain value.
struct PartnerData {
    int Id = 0;
    std::string Name;
    std::string Url;
    std::shared_ptr<Platform::Sprite> Logo;
    std::shared_ptr<Platform::Sprite> TextLogo;
    Platform::Color AccentColor = Platform::Colors::White;
};

} // namespace Companion
