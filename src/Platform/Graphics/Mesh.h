#pragma once

// Triangles as the renderer draws them: parallel arrays of positions, UVs
// and per-vertex colours, and indices three per triangle. A value type.

#include "Platform/Graphics/Color.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Platform {

class Mesh {
public:
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec2> Uvs;
    std::vector<Color32> Colors;
    std::vector<std::uint32_t> Indices;

    std::size_t VertexCount() const { return Positions.size(); }
    void Clear() {
        Positions.clear();
        Uvs.clear();
        Colors.clear();
        Indices.clear();
    }
};

} // namespace Platform
