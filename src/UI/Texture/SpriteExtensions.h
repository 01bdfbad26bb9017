#pragma once

#include "Platform/Graphics/Sprite.h"

#include <memory>

namespace Companion::SpriteExtensions {

// A sprite over the whole texture, pivot in the middle, 100 pixels per
// unit. The texture must be alive (Sprite::Create throws otherwise).
std::shared_ptr<Platform::Sprite> CreateSprite(const Platform::TextureHandle& texture);

} // namespace Companion::SpriteExtensions
