#pragma once

// A sprite (or, without one, a plain rectangle) tinted by the graphic's
// colour. With preserve aspect the sprite keeps its proportions, centred
// on the pivot side inside the rectangle. As a layout element it wishes for
// the sprite's size in canvas units (100 sprite pixels per unit map to one
// unit each) at priority 0. Main thread only.

#include "Platform/Graphics/Sprite.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/ILayoutElement.h"

#include <memory>

namespace Platform {

class Image : public Graphic, public ILayoutElement {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    // Marks vertices and layout dirty when the sprite changes.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    TextureHandle MainTexture() const override;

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
    // The rectangle the sprite fills: the whole rectangle, or with
    // preserve aspect the part that keeps the sprite's proportions.
    Rect DrawnRect() const;

private:
    std::shared_ptr<Sprite> _sprite;
    bool _preserveAspect = false;
};

} // namespace Platform
