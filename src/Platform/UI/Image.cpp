/*
 * Draws a sprite, falling back to the base class's mesh without one, and derives preferred layout
 * sizes from the sprite's pixels. The setters return early on an equal value and otherwise mark
 * what must be rebuilt; OnPopulateMesh asks DrawnRect for the area to fill.
 */
#include "Platform/UI/Image.h"

namespace Platform {

namespace {

// Sprite pixels per canvas unit that map one to one.
constexpr float ReferencePixelsPerUnit = 100.0f;

} // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) {
        return;
    }
    _sprite = std::move(sprite);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == _preserveAspect) {
        return;
    }
    _preserveAspect = preserve;
    // The flag changes only the drawn quad, not the preferred size, so layout stays unmarked.
    SetVerticesDirty();
}

TextureHandle Image::MainTexture() const {
    return _sprite != nullptr ? _sprite->Texture() : TextureHandle{};
}

// A sprite 200 pixels wide at 50 pixels per unit wishes for 200 * 100 / 50 = 400.
float Image::PreferredWidth() const {
    return _sprite != nullptr ? _sprite->GetRect().Width * ReferencePixelsPerUnit / _sprite->PixelsPerUnit()
                              : 0;
}

float Image::PreferredHeight() const {
    return _sprite != nullptr ? _sprite->GetRect().Height * ReferencePixelsPerUnit / _sprite->PixelsPerUnit()
                              : 0;
}

Rect Image::DrawnRect() const {
    Rect rect = GetRectTransform().GetRect();
    // Zero sizes must leave here, because both ratios below divide by a height.
    if (_sprite == nullptr || !_preserveAspect || !(rect.Width > 0) || !(rect.Height > 0) ||
        !(_sprite->GetRect().Height > 0)) {
        return rect;
    }
    const float spriteRatio = _sprite->GetRect().Width / _sprite->GetRect().Height;
    const float rectRatio = rect.Width / rect.Height;
    const glm::vec2 pivot = GetRectTransform().Pivot();
    // A 200x100 rectangle with a sprite ratio of 4 gets height 50; a pivot.y of 0.5 then moves Y
    // by 25.
    if (spriteRatio > rectRatio) {
        const float height = rect.Width / spriteRatio;
        rect.Y += (rect.Height - height) * pivot.y;
        rect.Height = height;
    } else {
        const float width = rect.Height * spriteRatio;
        rect.X += (rect.Width - width) * pivot.x;
        rect.Width = width;
    }
    return rect;
}

void Image::OnPopulateMesh(VertexHelper& vertices) {
    if (_sprite == nullptr) {
        Graphic::OnPopulateMesh(vertices);
        return;
    }
    AddQuad(vertices, DrawnRect(), _sprite->UvRect(), Color32::FromColor(GetColor()));
}

} // namespace Platform
