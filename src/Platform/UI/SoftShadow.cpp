/*
 * Draws a soft-edged rounded rectangle as concentric rings of falling opacity. The setters filter
 * out unusable numbers and unchanged values before marking the vertices dirty, and OnPopulateMesh
 * builds the shape from the stored radius, blur and offset. Defaults for blur, offset and colour
 * come from the theme.
 */
#include "Platform/UI/SoftShadow.h"

#include "Platform/UI/RoundedGeometry.h"
#include "Platform/UI/Theme.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

SoftShadow::SoftShadow() : _blur(Theme::Elevation::Blur), _offset(Theme::Elevation::Offset) {
    SetColor(Theme::Colors::Shadow);
    SetRaycastTarget(false);
}

void SoftShadow::SetRadius(float radius) {
    // NaN never equals the stored radius, so it needs its own test.
    if (radius == _radius || std::isnan(radius)) {
        return;
    }
    _radius = radius;
    SetVerticesDirty();
}

void SoftShadow::SetBlur(float blur) {
    // Negative, infinite and NaN blurs all become 0, a hard edge.
    blur = std::isfinite(blur) ? std::max(blur, 0.0F) : 0.0F;
    if (blur == _blur) {
        return;
    }
    _blur = blur;
    SetVerticesDirty();
}

void SoftShadow::SetOffset(glm::vec2 offset) {
    if (offset == _offset || !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        return;
    }
    _offset = offset;
    SetVerticesDirty();
}

void SoftShadow::OnPopulateMesh(VertexHelper& vertices) {
    Rect rect = GetRectTransform().GetRect();
    // Written as negated comparisons so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(rect.Width > 0) || !(rect.Height > 0)) {
        return;
    }
    rect.X += _offset.x;
    rect.Y += _offset.y;
    const float pixelsPerUnit = RoundedGeometry::PixelsPerUnit(GetTransform());
    // At least one pixel wide, so even a blur of 0 keeps a thin fade and the rings do not
    // coincide.
    const float blur = std::max(_blur, 1.0F / pixelsPerUnit);
    const float radius = RoundedGeometry::EffectiveRadius(rect, _radius);
    // The fade's outer part is rounder than the shape itself.
    const RoundedGeometry::Shape shape{
        rect, radius, RoundedGeometry::SegmentsFor((radius + blur * 0.5F) * std::max(pixelsPerUnit, 1.0F))};
    // A smoothstep falloff in four bands reads as a blur, not as a ramp.
    std::array<RoundedGeometry::Ring, 5> rings{};
    for (std::size_t index = 0; index < rings.size(); ++index) {
        const float t = static_cast<float>(index) / static_cast<float>(rings.size() - 1);
        // The fade straddles the shape's edge, half inside and half outside. A blur of 8 places
        // the rings at -4, -2, 0, 2 and 4 with opacities 1, 0.84, 0.5, 0.16 and 0.
        rings[index] = {(t - 0.5F) * blur, 1.0F - t * t * (3.0F - 2.0F * t)};
    }
    RoundedGeometry::Add(vertices, shape, rings, Color32::FromColor(GetColor()), true);
}

} // namespace Platform
