#pragma once

// Meshes of rounded rectangles, shared by the rounded image and the soft
// shadow: contours at distances from the shape's edge, each a ring of
// vertices with its own alpha, joined by triangle strips; the innermost one
// filled by a fan in each corner and a cross of rectangles. A contour keeps the same vertex count at every
// distance, so rings pair up one to one. Main thread only (fills a
// VertexHelper).

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/VertexHelper.h"
#include "Platform/Scene/Rect.h"

#include <functional>
#include <glm/vec2.hpp>
#include <span>

namespace Platform {
class Transform;
} // namespace Platform

namespace Platform::RoundedGeometry {

// The corner radius actually drawn: Theme::Radius::Pill (any negative
// radius) and radii past half the shorter side become half of it.
float EffectiveRadius(const Rect& rect, float radius);

// Corner segments for a smooth arc of `radius` screen pixels.
int SegmentsFor(float radiusPixels);

// Pixels per canvas unit along a graphic's world x axis (at least a tiny
// positive value, so divisions stay finite).
float PixelsPerUnit(const Transform& transform);

// One contour: `Offset` units outside the edge (negative inside), drawn
// with the colour's alpha times `Alpha`.
struct Ring {
    float Offset = 0;
    float Alpha = 1;
};

struct Shape {
    Rect Bounds;
    // Already effective (see EffectiveRadius).
    float Radius = 0;
    int Segments = 8;
};

// Adds rings (ordered from the innermost outwards) joined by strips; with
// `filled`, the innermost ring is also filled. `uv` maps a
// position to texture coordinates (none: (0, 0) everywhere).
void Add(VertexHelper& vertices, const Shape& shape, std::span<const Ring> rings, Color32 color, bool filled,
         const std::function<glm::vec2(glm::vec2)>& uv = {});

} // namespace Platform::RoundedGeometry
