/*
 * Builds an image's mesh as a set of concentric contours handed to RoundedGeometry::Add. The
 * setters only store a value and mark the vertices dirty; OnPopulateMesh later derives radius,
 * fade width and segment count from the current rectangle and world scale. It then picks four
 * contours for an outline or two for a filled shape.
 */
#include "Platform/UI/RoundedImage.h"

#include "Platform/UI/RoundedGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

void RoundedImage::SetRadius(float radius) {
    // NaN never compares equal, so without its own test it would be stored and dirty the mesh on
    // each call.
    if (radius == _radius || std::isnan(radius)) {
        return;
    }
    _radius = radius;
    SetVerticesDirty();
}

void RoundedImage::SetOutlineWidth(float width) {
    // Negative and non-finite widths become 0, which selects the filled shape.
    width = std::isfinite(width) ? std::max(width, 0.0F) : 0.0F;
    if (width == _outlineWidth) {
        return;
    }
    _outlineWidth = width;
    SetVerticesDirty();
}

void RoundedImage::OnPopulateMesh(VertexHelper& vertices) {
    const Rect rect = DrawnRect();
    if (!(rect.Width > 0) || !(rect.Height > 0)) {
        return;
    }
    const float pixelsPerUnit = RoundedGeometry::PixelsPerUnit(GetTransform());
    // One screen pixel, centred on the edge.
    const float feather = 1.0F / pixelsPerUnit;
    const float radius = RoundedGeometry::EffectiveRadius(rect, _radius);
    const RoundedGeometry::Shape shape{rect, radius,
                                       RoundedGeometry::SegmentsFor(radius * std::max(pixelsPerUnit, 1.0F))};

    std::function<glm::vec2(glm::vec2)> uv;
    if (const auto& sprite = GetSprite()) {
        const Rect uvRect = sprite->UvRect();
        uv = [rect, uvRect](glm::vec2 position) {
            // The fade outside the edge samples the sprite's border.
            const glm::vec2 t = glm::clamp((position - rect.Min()) / glm::vec2(rect.Width, rect.Height),
                                           glm::vec2(0.0F), glm::vec2(1.0F));
            return uvRect.Min() + t * glm::vec2(uvRect.Width, uvRect.Height);
        };
    }
    const Color32 color = Color32::FromColor(GetColor());
    const float half = feather * 0.5F;
    if (_outlineWidth > 0) {
        // Thinner than a pixel draws as a pixel at proportionally less alpha.
        const float width = std::max(_outlineWidth, feather);
        // With a feather of 0.5 units, an outline of 0.25 is drawn 0.5 wide at alpha 0.5.
        const float alpha = std::min(1.0F, _outlineWidth / feather);
        // Width 4 and feather 1 give offsets -4.5, -3.5, -0.5 and 0.5, innermost first as Add
        // expects.
        const std::array<RoundedGeometry::Ring, 4> rings{
            {{-width - half, 0}, {-width + half, alpha}, {-half, alpha}, {half, 0}}};
        RoundedGeometry::Add(vertices, shape, rings, color, false, uv);
        return;
    }
    const std::array<RoundedGeometry::Ring, 2> rings{{{-half, 1}, {half, 0}}};
    RoundedGeometry::Add(vertices, shape, rings, color, true, uv);
}

} // namespace Platform
