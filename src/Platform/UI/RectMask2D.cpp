/*
 * Turns a mask's rectangle into world clip bounds, or no bounds when the mask is inactive or its
 * transform is not a RectTransform.
 */
#include "Platform/UI/RectMask2D.h"

#include "Platform/Scene/GameObject.h"

#include <glm/common.hpp>

namespace Platform {

std::optional<Rect> RectMask2D::WorldClipRect() const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!IsActiveAndEnabled() || rect == nullptr) {
        return std::nullopt;
    }
    return WorldRectOf(*rect);
}

Rect WorldRectOf(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Seeded from a corner rather than zero, so the origin never widens the box; a rotated
    // rectangle yields its enclosing box.
    glm::vec2 min(corners[0]);
    glm::vec2 max(corners[0]);
    for (const glm::vec3& corner : corners) {
        min = glm::min(min, glm::vec2(corner));
        max = glm::max(max, glm::vec2(corner));
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

} // namespace Platform
