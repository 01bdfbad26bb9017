/*
 * Validates a texture rectangle once, at creation, and converts it to texture coordinates on
 * request.
 */
#include "Platform/Graphics/Sprite.h"

#include "Platform/Core/Exceptions.h"

namespace Platform {

std::shared_ptr<Sprite> Sprite::Create(const TextureHandle& texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    const Texture2D* target = texture.Get();
    if (target == nullptr) {
        throw ArgumentNullException("texture");
    }
    // The far edges may touch the border: on a texture 64 wide, X 32 with Width 32 passes and
    // Width 33 throws.
    if (rect.X < 0 || rect.Y < 0 || rect.Width <= 0 || rect.Height <= 0 ||
        rect.X + rect.Width > static_cast<float>(target->Width()) ||
        rect.Y + rect.Height > static_cast<float>(target->Height())) {
        throw ArgumentException("The sprite rectangle lies outside the texture.", "rect");
    }
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) {
        throw ArgumentException("Pixels per unit must be positive.", "pixelsPerUnit");
    }
    return std::shared_ptr<Sprite>(new Sprite(texture, rect, pivot, pixelsPerUnit));
}

// The size is read through the member _texture, which is initialised first, because the parameter
// has been moved from by then. Keeping a copy lets UvRect work after the texture is destroyed.
Sprite::Sprite(TextureHandle texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit),
      _textureSize(static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())) {}

// On a 256x128 texture, the rect (64, 32, 128, 64) becomes (0.25, 0.25, 0.5, 0.5).
Rect Sprite::UvRect() const {
    return {_rect.X / _textureSize.x, _rect.Y / _textureSize.y, _rect.Width / _textureSize.x,
            _rect.Height / _textureSize.y};
}

} // namespace Platform
