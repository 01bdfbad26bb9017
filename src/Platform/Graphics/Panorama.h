#pragma once

// The panorama shader the renderer understands: a graphic whose material
// names PanoramaShader shows its texture as an equirectangular picture seen
// through a camera. For each point of the graphic's rectangle the view ray
// is (x tan(fov/2) aspect, y tan(fov/2), 1) for x, y from −1 to 1 across
// it, turned by "_ViewRotation" (a quaternion x, y, z, w); its longitude
// and latitude pick the texel (u 0..1 around from the back, v 0 at the
// nadir, 1 at the zenith). "_FOV" is the vertical field of view in
// degrees, "_Aspect" the width over the height of the view. The renderer
// evaluates this at the vertices of a fine grid over the rectangle. Any
// thread (pure functions).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <string_view>

namespace Platform::Panorama {

inline constexpr std::string_view Shader = "UI/Panorama";
inline constexpr std::string_view Fov = "_FOV";
inline constexpr std::string_view Aspect = "_Aspect";
inline constexpr std::string_view ViewRotation = "_ViewRotation";

// The texture coordinates seen at `point` (0..1 across the view, y up).
glm::vec2 TexCoord(glm::vec2 point, float fovDegrees, float aspect, const glm::quat& viewRotation);

// A quaternion from Euler angles in radians, applied z first, then x, then
// y (the usual order of game engines).
glm::quat FromEuler(glm::vec3 radians);

} // namespace Platform::Panorama
