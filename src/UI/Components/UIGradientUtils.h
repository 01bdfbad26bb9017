#pragma once

// The geometry of UIGradient: a direction from an angle, its correction for
// a rectangle's aspect, and the affine map from a local position to the
// gradient position (its second coordinate).

#include "Platform/Scene/Rect.h"

#include <glm/vec2.hpp>

namespace Companion::UIGradientUtils {

struct Matrix2x3 {
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;

    glm::vec2 operator*(glm::vec2 point) const {
        return {m00 * point.x + m01 * point.y + m02, m10 * point.x + m11 * point.y + m12};
    }
};

// (cos, sin) of `angle` degrees.
glm::vec2 RotationDirection(float angle);
// (dir.x × height / width, dir.y) normalised; the zero vector when that is
// at most 1e-5 long or not finite (an empty rectangle).
glm::vec2 CompensateAspectRatio(const Platform::Rect& rect, glm::vec2 dir);
// The map whose second coordinate is 0.5 + dir.x (v − 0.5) + dir.y (u − 0.5)
// for (u, v) the position relative to `rect` (0..1 from its left and bottom
// edges). `rect` must have a positive width and height.
Matrix2x3 LocalPositionMatrix(const Platform::Rect& rect, glm::vec2 dir);

} // namespace Companion::UIGradientUtils
