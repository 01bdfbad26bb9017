/*
 * Doubles a graphic's mesh in place, so that one vertex list holds the shadow followed by the
 * original. ModifyMesh does the work; the setters store a parameter and mark the graphic dirty so
 * that the mesh is built again.
 */
#include "Platform/UI/Shadow.h"

#include "Platform/Graphics/VertexHelper.h"

namespace Platform {

void Shadow::SetEffectColor(Color color) {
    _effectColor = color;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(glm::vec2 distance) {
    _effectDistance = distance;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    _useGraphicAlpha = use;
    SetGraphicDirty();
}

void Shadow::ModifyMesh(VertexHelper& vertices) {
    std::vector<UIVertex>& stream = vertices.Vertices();
    std::vector<std::uint32_t>& indices = vertices.Indices();
    const auto count = static_cast<std::uint32_t>(stream.size());
    const std::size_t indexCount = indices.size();

    // The shadow copy goes first so the graphic draws over it.
    std::vector<UIVertex> shadow = stream;
    for (UIVertex& vertex : shadow) {
        Color color = _effectColor;
        if (_useGraphicAlpha) {
            // Vertex alpha is a byte, hence the division: effect alpha 0.5 on a vertex alpha of
            // 128 gives about 0.25.
            color.a *= vertex.Color.A / 255.0f;
        }
        vertex.Color = Color32::FromColor(color);
        vertex.Position += glm::vec3(_effectDistance, 0.0f);
    }
    stream.insert(stream.begin(), shadow.begin(), shadow.end());
    indices.reserve(indexCount * 2);
    // After the insertion the old indices point at the shadow copies, and the appended ones,
    // raised by count, at the originals. For a quad of 4 vertices, triangle 0, 1, 2 is repeated as
    // 4, 5, 6. The bound is the saved indexCount because the list grows in the loop.
    for (std::size_t index = 0; index < indexCount; ++index) {
        indices.push_back(indices[index] + count);
    }
}

} // namespace Platform
