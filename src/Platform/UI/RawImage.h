#pragma once

// A texture shown through a rectangle of its UV space (0..1), tinted by the
// graphic's colour; wishes for the texture's size in pixels as layout at
// priority 0. Main thread only.

#include "Platform/Graphics/Texture2D.h"
#include "Platform/Scene/Rect.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/ILayoutElement.h"

namespace Platform {

class RawImage : public Graphic, public ILayoutElement {
public:
    const TextureHandle& Texture() const { return _texture; }
    void SetTexture(TextureHandle texture);
    const Rect& UvRect() const { return _uvRect; }
    void SetUvRect(Rect uvRect);

    TextureHandle MainTexture() const override { return _texture; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    TextureHandle _texture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Platform
