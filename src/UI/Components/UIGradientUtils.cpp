/*
 * Supplies the steps UIGradient chains together: angle to direction, optional aspect correction,
 * then the map from local position to gradient position.
 */
#include "UI/Components/UIGradientUtils.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Companion::UIGradientUtils {

glm::vec2 RotationDirection(float angle) {
    const float radians = angle * std::numbers::pi_v<float> / 180.0F;
    return {std::cos(radians), std::sin(radians)};
}

glm::vec2 CompensateAspectRatio(const Platform::Rect& rect, glm::vec2 dir) {
    // In a 200 by 100 rectangle, (0.707, 0.707) becomes (0.354, 0.707), then (0.447, 0.894) once
    // normalised.
    const glm::vec2 corrected{dir.x * rect.Height / rect.Width, dir.y};
    const float length = glm::length(corrected);
    if (!std::isfinite(length) || length <= 1e-5F) {
        return glm::vec2(0.0F);
    }
    return corrected / length;
}

Matrix2x3 LocalPositionMatrix(const Platform::Rect& rect, glm::vec2 dir) {
    // Moves the origin to the rectangle's centre: X = -100 with width 200 gives ax = 0.
    const float ax = rect.X / rect.Width + 0.5F;
    const float ay = rect.Y / rect.Height + 0.5F;
    return Matrix2x3{dir.x / rect.Width, dir.y / rect.Height, -(ax * dir.x - ay * dir.y - 0.5F),
                     dir.y / rect.Width, dir.x / rect.Height, -(ax * dir.y + ay * dir.x - 0.5F)};
}

} // namespace Companion::UIGradientUtils
