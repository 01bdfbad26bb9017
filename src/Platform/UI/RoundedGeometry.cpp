#include "Platform/UI/RoundedGeometry.h"

#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Platform::RoundedGeometry {

namespace {

// Largest gap between an arc and its chords, in screen pixels.
constexpr float ChordTolerance = 0.25F;
constexpr int MaxSegments = 48;

Color32 WithAlpha(Color32 color, float alpha) {
    color.A = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0F, 1.0F) * color.A));
    return color;
}

} // namespace

float EffectiveRadius(const Rect& rect, float radius) {
    const float half = std::max(0.0F, std::min(rect.Width, rect.Height) * 0.5F);
    return radius < 0 ? half : std::min(radius, half);
}

int SegmentsFor(float radiusPixels) {
    if (!(radiusPixels > 0)) {
        return 0;
    }
    if (radiusPixels <= ChordTolerance) {
        return 1;
    }
    // A chord over the angle a strays r (1 - cos(a / 2)) from its arc.
    const float step = 2.0F * std::acos(1.0F - ChordTolerance / radiusPixels);
    const auto segments = static_cast<int>(std::ceil(std::numbers::pi_v<float> * 0.5F / step));
    return std::clamp(segments, 1, MaxSegments);
}

float PixelsPerUnit(const Transform& transform) {
    const float scale = glm::length(glm::vec3(transform.LocalToWorldMatrix()[0]));
    return std::isfinite(scale) ? std::max(scale, 1e-3F) : 1.0F;
}

void Add(VertexHelper& vertices, const Shape& shape, std::span<const Ring> rings, Color32 color, bool filled,
         const std::function<glm::vec2(glm::vec2)>& uv) {
    if (rings.empty() || !(shape.Bounds.Width >= 0) || !(shape.Bounds.Height >= 0)) {
        return;
    }
    const int segments = std::max(0, shape.Segments);
    const auto perCorner = static_cast<std::uint32_t>(segments + 1);
    const std::uint32_t perRing = perCorner * 4;
    const glm::vec2 centre = shape.Bounds.Center();
    const glm::vec2 halfSize{shape.Bounds.Width * 0.5F, shape.Bounds.Height * 0.5F};
    const auto toUv = [&uv](glm::vec2 position) { return uv ? uv(position) : glm::vec2(0.0F); };

    const auto first = static_cast<std::uint32_t>(vertices.VertexCount());
    for (const Ring& ring : rings) {
        // The shape grown by the offset: its half size and radius move with
        // it, and an inset past the radius leaves sharp corners.
        const glm::vec2 half = glm::max(halfSize + ring.Offset, glm::vec2(0.0F));
        const float radius = std::clamp(shape.Radius + ring.Offset, 0.0F, std::min(half.x, half.y));
        const Color32 ringColor = WithAlpha(color, ring.Alpha);
        // Corners counter-clockwise from the bottom right, each arc a
        // quarter turn starting where the previous one ended.
        const glm::vec2 signs[4] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
        for (int corner = 0; corner < 4; ++corner) {
            const glm::vec2 arcCentre = centre + signs[corner] * (half - radius);
            const float start = (static_cast<float>(corner) - 1.0F) * std::numbers::pi_v<float> * 0.5F;
            for (int step = 0; step <= segments; ++step) {
                const float angle =
                    start + (segments == 0 ? 0.0F
                                           : static_cast<float>(step) / static_cast<float>(segments) *
                                                 std::numbers::pi_v<float> * 0.5F);
                const glm::vec2 position =
                    segments == 0 ? centre + signs[corner] * half
                                  : arcCentre + radius * glm::vec2(std::cos(angle), std::sin(angle));
                vertices.AddVert(glm::vec3(position, 0.0F), ringColor, toUv(position));
            }
        }
    }
    for (std::size_t ring = 1; ring < rings.size(); ++ring) {
        const std::uint32_t inner = first + static_cast<std::uint32_t>(ring - 1) * perRing;
        const std::uint32_t outer = inner + perRing;
        for (std::uint32_t index = 0; index < perRing; ++index) {
            const std::uint32_t next = (index + 1) % perRing;
            vertices.AddTriangle(inner + index, outer + index, outer + next);
            vertices.AddTriangle(inner + index, outer + next, inner + next);
        }
    }
    if (filled) {
        // Each corner is a fan from its arc's centre and the rest a cross of
        // rectangles between those centres: small triangles near the edge
        // instead of long slivers from the middle, which a rasteriser walks
        // pixel by pixel over their bounding boxes.
        const Ring& inner = rings.front();
        const glm::vec2 half = glm::max(halfSize + inner.Offset, glm::vec2(0.0F));
        const float radius = std::clamp(shape.Radius + inner.Offset, 0.0F, std::min(half.x, half.y));
        const Color32 innerColor = WithAlpha(color, inner.Alpha);
        const glm::vec2 signs[4] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
        const auto centres = static_cast<std::uint32_t>(vertices.VertexCount());
        for (const glm::vec2 sign : signs) {
            const glm::vec2 position = centre + sign * (half - radius);
            vertices.AddVert(glm::vec3(position, 0.0F), innerColor, toUv(position));
        }
        for (std::uint32_t corner = 0; corner < 4; ++corner) {
            const std::uint32_t arc = first + corner * perCorner;
            for (std::uint32_t step = 0; step + 1 < perCorner; ++step) {
                vertices.AddTriangle(centres + corner, arc + step, arc + step + 1);
            }
            // The side between this corner's arc and the next one's.
            const std::uint32_t next = (corner + 1) % 4;
            const std::uint32_t arcEnd = arc + perCorner - 1;
            const std::uint32_t nextStart = first + next * perCorner;
            vertices.AddTriangle(centres + corner, arcEnd, nextStart);
            vertices.AddTriangle(centres + corner, nextStart, centres + next);
        }
        vertices.AddTriangle(centres, centres + 1, centres + 2);
        vertices.AddTriangle(centres, centres + 2, centres + 3);
    }
}

} // namespace Platform::RoundedGeometry
