#pragma once

// A rectangle of a texture shown by an image. Sprites are shared values:
// whoever makes one holds it by shared pointer; the texture is only
// referenced, so a sprite over a destroyed texture draws nothing. Main
// thread only.

#include "Platform/Graphics/Texture2D.h"
#include "Platform/Scene/Rect.h"

#include <glm/vec2.hpp>
#include <memory>

namespace Platform {

class Sprite {
public:
    // `rect` is in texture pixels, `pivot` normalized within it. Throws
    // ArgumentException for a rect outside the texture or a pixels-per-unit
    // value that is not positive.
    static std::shared_ptr<Sprite> Create(const TextureHandle& texture, Rect rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const TextureHandle& Texture() const { return _texture; }
    const Rect& GetRect() const { return _rect; }
    glm::vec2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // The rect in texture coordinates (0..1), as a quad's UVs.
    Rect UvRect() const;

private:
    Sprite(TextureHandle texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit);

    TextureHandle _texture;
    Rect _rect;
    glm::vec2 _pivot;
    float _pixelsPerUnit;
    glm::vec2 _textureSize;
};

} // namespace Platform
