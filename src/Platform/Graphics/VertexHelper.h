#pragma once

// The builder a graphic fills with its vertices and triangles, which mesh
// modifiers then read and rewrite before it becomes a Mesh. Main thread
// only; one helper is reused across rebuilds.

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Mesh.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Platform {

struct UIVertex {
    glm::vec3 Position{0.0f};
    Color32 Color;
    glm::vec2 Uv{0.0f};
};

class VertexHelper {
public:
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }

    std::size_t VertexCount() const { return _vertices.size(); }
    std::size_t IndexCount() const { return _indices.size(); }

    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddVert(glm::vec3 position, Color32 color, glm::vec2 uv) {
        _vertices.push_back({position, color, uv});
    }
    // Indices into the vertices added so far; out-of-range indices throw
    // ArgumentOutOfRangeException, so no broken mesh reaches the renderer.
    void AddTriangle(std::uint32_t first, std::uint32_t second, std::uint32_t third);
    // Four vertices in order (bottom-left, top-left, top-right, bottom-right)
    // as two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);

    const UIVertex& GetVertex(std::size_t index) const { return _vertices.at(index); }
    void SetVertex(std::size_t index, const UIVertex& vertex) { _vertices.at(index) = vertex; }

    // Direct access for modifiers that rebuild the whole stream.
    std::vector<UIVertex>& Vertices() { return _vertices; }
    std::vector<std::uint32_t>& Indices() { return _indices; }
    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }

    void FillMesh(Mesh& mesh) const;

private:
    std::vector<UIVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

} // namespace Platform
