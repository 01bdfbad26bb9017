#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Gradient.h"

#include <memory>

namespace Platform {
class Sprite;
}

namespace Companion {

// The look of one partner's bonus cards. A plain value.
struct BonusVO {
    std::shared_ptr<Platform::Sprite> BrandImage;
    std::shared_ptr<Platform::Sprite> AdditionalImage;
    Platform::Gradient AccentGradient;
    Platform::Color AccentColor = Platform::Colors::White;
};

} // namespace Companion
