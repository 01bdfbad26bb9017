/*
 * Turns a point of the view into a camera ray, rotates it, and converts its direction to longitude
 * and latitude in the picture.
 */
#include "Platform/Graphics/Panorama.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Platform::Panorama {

glm::vec2 TexCoord(glm::vec2 point, float fovDegrees, float aspect, const glm::quat& viewRotation) {
    // Dividing by 360 halves the angle while converting it to radians: 90 degrees gives tan(π/4) =
    // 1. The clamp keeps the tangent positive and finite.
    const float halfHeight =
        std::tan(std::clamp(fovDegrees, 1.0F, 179.0F) * std::numbers::pi_v<float> / 360.0F);
    const glm::vec3 ray{(point.x * 2 - 1) * halfHeight * aspect, (point.y * 2 - 1) * halfHeight, 1.0F};
    // A zero quaternion (the property never written) turns nothing.
    const float length =
        glm::length(glm::vec4(viewRotation.x, viewRotation.y, viewRotation.z, viewRotation.w));
    const glm::quat rotation =
        std::isfinite(length) && length > 1e-6F ? viewRotation / length : glm::quat(1, 0, 0, 0);
    const glm::vec3 direction = glm::normalize(rotation * ray);
    // An unrotated centre ray (0, 0, 1) has longitude 0, so u is 0.5; a ray along +x gives 0.75.
    const float longitude = std::atan2(direction.x, direction.z);
    // Rounding can push a unit vector's component just past 1, where asin would return NaN.
    const float latitude = std::asin(std::clamp(direction.y, -1.0F, 1.0F));
    return {0.5F + longitude / (2 * std::numbers::pi_v<float>), 0.5F + latitude / std::numbers::pi_v<float>};
}

glm::quat FromEuler(glm::vec3 radians) {
    const glm::quat x = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

} // namespace Platform::Panorama
