/*
 * Draws a texture as a single quad and derives its preferred layout size from that texture, so the
 * setters differ in what they mark dirty.
 */
#include "Platform/UI/RawImage.h"

namespace Platform {

void RawImage::SetTexture(TextureHandle texture) {
    if (texture == _texture) {
        return;
    }
    _texture = std::move(texture);
    SetVerticesDirty();
    // The preferred size comes from the texture; SetUvRect skips this because the UV rectangle
    // does not affect it.
    SetLayoutDirty();
}

void RawImage::SetUvRect(Rect uvRect) {
    if (uvRect == _uvRect) {
        return;
    }
    _uvRect = uvRect;
    SetVerticesDirty();
}

float RawImage::PreferredWidth() const {
    const Texture2D* texture = _texture.Get();
    // Without a texture the preferred size is 0, not a negative value that would abstain.
    return texture != nullptr ? static_cast<float>(texture->Width()) : 0;
}

float RawImage::PreferredHeight() const {
    const Texture2D* texture = _texture.Get();
    return texture != nullptr ? static_cast<float>(texture->Height()) : 0;
}

void RawImage::OnPopulateMesh(VertexHelper& vertices) {
    AddQuad(vertices, GetRectTransform().GetRect(), _uvRect, Color32::FromColor(GetColor()));
}

} // namespace Platform
