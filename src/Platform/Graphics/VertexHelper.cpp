/*
 * Collects vertices and triangle indices, then splits them into the separate arrays of a Mesh.
 * Indices count from the start of the helper's own list, so vertices go in before the triangles
 * that use them.
 */
#include "Platform/Graphics/VertexHelper.h"

#include "Platform/Core/Exceptions.h"

#include <string>

namespace Platform {

void VertexHelper::AddTriangle(std::uint32_t first, std::uint32_t second, std::uint32_t third) {
    const std::size_t count = _vertices.size();
    // Checked before the insert, so a refused triangle leaves the list as it was.
    if (first >= count || second >= count || third >= count) {
        throw ArgumentOutOfRangeException("index", "A triangle index is past the " + std::to_string(count) +
                                                       " vertices added so far.");
    }
    _indices.insert(_indices.end(), {first, second, third});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const auto start = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), quad.begin(), quad.end());
    // With 8 vertices already present, start is 8 and the triangles are 8, 9, 10 and 10, 11, 8.
    _indices.insert(_indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    mesh.Clear();
    mesh.Positions.reserve(_vertices.size());
    mesh.Uvs.reserve(_vertices.size());
    mesh.Colors.reserve(_vertices.size());
    for (const UIVertex& vertex : _vertices) {
        mesh.Positions.push_back(vertex.Position);
        mesh.Uvs.push_back(vertex.Uv);
        mesh.Colors.push_back(vertex.Color);
    }
    mesh.Indices = _indices;
}

} // namespace Platform
