/*
 * Wraps an entire texture in a sprite, its rectangle taken from the pixel size: 200 by 100 pixels
 * gives 2 by 1 units.
 */
#include "UI/Texture/SpriteExtensions.h"

#include "Platform/Core/Exceptions.h"

namespace Companion::SpriteExtensions {

std::shared_ptr<Platform::Sprite> CreateSprite(const Platform::TextureHandle& texture) {
    const Platform::Texture2D& pixels = *texture;
    return Platform::Sprite::Create(
        texture,
        Platform::Rect{0, 0, static_cast<float>(pixels.Width()), static_cast<float>(pixels.Height())},
        {0.5F, 0.5F}, 100.0F);
}

} // namespace Companion::SpriteExtensions
