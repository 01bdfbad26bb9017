/*
 * Replaces a graphic's mesh with a finer one and then multiplies a radial gradient into its vertex
 * colours. ModifyMesh picks the path: a plain quad list becomes a regular grid per quad, anything
 * else goes through SubdivideTriangles. Both paths build new vertices with Blend, so position,
 * colour and UV stay consistent with the source shape. Tinting comes last, because the vertices
 * added by the subdivision need their own gradient colour.
 */
#include "Platform/UI/RadialGradient.h"

#include "Platform/Graphics/VertexHelper.h"
#include "Platform/UI/Graphic.h"

#include <glm/geometric.hpp>

namespace Platform {

namespace {

// Colours are mixed in floating point and only the result is converted back to Color32.
UIVertex Blend(const UIVertex& from, const UIVertex& to, float amount) {
    return {from.Position + (to.Position - from.Position) * amount,
            Color32::FromColor(from.Color.ToColor() + (to.Color.ToColor() - from.Color.ToColor()) * amount),
            from.Uv + (to.Uv - from.Uv) * amount};
}

// True when the indices are the two triangles per four vertices that
// AddUIVertexQuad writes, which is what can be subdivided.
bool IsQuadList(const VertexHelper& vertices) {
    const auto& indices = vertices.Indices();
    // The counts are compared first, which keeps the index reads below in range. An empty mesh
    // passes and simply yields an empty grid.
    if (vertices.VertexCount() % 4 != 0 || indices.size() != vertices.VertexCount() / 4 * 6) {
        return false;
    }
    for (std::size_t quad = 0; quad < vertices.VertexCount() / 4; ++quad) {
        const auto start = static_cast<std::uint32_t>(quad * 4);
        const std::uint32_t expected[6] = {start, start + 1, start + 2, start + 2, start + 3, start};
        for (std::size_t corner = 0; corner < 6; ++corner) {
            if (indices[quad * 6 + corner] != expected[corner]) {
                return false;
            }
        }
    }
    return true;
}

// Rewrites any other triangle list by halving each triangle's longest edge
// until no edge spans more than `cell` of the rectangle (in its normalized
// coordinates): a rounded shape's fan and edge slivers then carry enough
// vertices for the colour to follow the ellipse.
void SubdivideTriangles(VertexHelper& vertices, const Rect& rect, float cell) {
    // Copies, because the mesh is cleared and refilled while the source triangles are still being
    // read.
    const std::vector<UIVertex> source = vertices.Vertices();
    const std::vector<std::uint32_t> indices = vertices.Indices();
    vertices.Clear();
    const glm::vec2 size = rect.Size();
    const auto span = [&](const UIVertex& from, const UIVertex& to) {
        // Measured per axis as a fraction of the rectangle, so with a cell of 1/12 a horizontal
        // edge may be 10 units long in a rectangle 120 wide. ModifyMesh has already ruled out a
        // zero size.
        return glm::length((glm::vec2(to.Position) - glm::vec2(from.Position)) / size);
    };
    struct Triangle {
        UIVertex Corners[3];
        int Depth;
    };
    // Far more than a screen-sized shape needs; a bound against degenerate input.
    constexpr int maxDepth = 12;
    std::vector<Triangle> pending;
    // Each source triangle is fully split before the next is pushed, so the output keeps the
    // source's drawing order. Leftover indices that do not fill a triangle are dropped.
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        pending.push_back(
            {{source[indices[first]], source[indices[first + 1]], source[indices[first + 2]]}, 0});
        while (!pending.empty()) {
            const Triangle triangle = pending.back();
            pending.pop_back();
            const UIVertex* c = triangle.Corners;
            const float spans[3] = {span(c[0], c[1]), span(c[1], c[2]), span(c[2], c[0])};
            const int longest =
                spans[0] >= spans[1] && spans[0] >= spans[2] ? 0 : (spans[1] >= spans[2] ? 1 : 2);
            // The depth limit caps one source triangle at 2^12 = 4096 pieces, even if some edge is
            // still longer than the cell.
            if (spans[longest] <= cell || triangle.Depth >= maxDepth) {
                // Every piece gets three vertices of its own; none are shared with its neighbours.
                const auto start = static_cast<std::uint32_t>(vertices.VertexCount());
                vertices.AddVert(c[0]);
                vertices.AddVert(c[1]);
                vertices.AddVert(c[2]);
                vertices.AddTriangle(start, start + 1, start + 2);
                continue;
            }
            // Split edge (a, b) at its middle m; (a, m, o) and (m, b, o) keep the winding.
            const UIVertex& a = c[longest];
            // The modulo wraps the corners: when edge 2 is the longest, a is c[2], b is c[0] and o
            // is c[1].
            const UIVertex& b = c[(longest + 1) % 3];
            const UIVertex& o = c[(longest + 2) % 3];
            const UIVertex middle = Blend(a, b, 0.5f);
            pending.push_back({{middle, b, o}, triangle.Depth + 1});
            pending.push_back({{a, middle, o}, triangle.Depth + 1});
        }
    }
}

} // namespace

void RadialGradient::SetGradient(Platform::Gradient gradient) {
    _gradient = std::move(gradient);
    SetGraphicDirty();
}

void RadialGradient::SetCenter(glm::vec2 center) {
    _center = center;
    SetGraphicDirty();
}

void RadialGradient::ModifyMesh(VertexHelper& vertices) {
    const Graphic* graphic = GetGraphic();
    if (graphic == nullptr) {
        return;
    }
    const Rect rect = graphic->GetRectTransform().GetRect();
    // Keeps the divisions by the rectangle's size, here and in SubdivideTriangles, away from zero.
    if (rect.Width <= 0 || rect.Height <= 0) {
        return;
    }
    if (IsQuadList(vertices)) {
        // The vertices are taken out before Clear, since the grid is built from them into the same
        // helper.
        std::vector<UIVertex> source = std::move(vertices.Vertices());
        vertices.Clear();
        // 12 cells need 13 vertices per side, so each quad becomes 169 vertices and 288 triangles.
        constexpr int side = GridCells + 1;
        for (std::size_t quad = 0; quad < source.size() / 4; ++quad) {
            const UIVertex* corners = &source[quad * 4]; // bottom-left, top-left, top-right, bottom-right
            const auto start = static_cast<std::uint32_t>(vertices.VertexCount());
            for (int column = 0; column < side; ++column) {
                const float across = static_cast<float>(column) / GridCells;
                const UIVertex bottom = Blend(corners[0], corners[3], across);
                const UIVertex top = Blend(corners[1], corners[2], across);
                for (int row = 0; row < side; ++row) {
                    vertices.AddVert(Blend(bottom, top, static_cast<float>(row) / GridCells));
                }
            }
            for (int column = 0; column < GridCells; ++column) {
                for (int row = 0; row < GridCells; ++row) {
                    const auto at = [&](int c, int r) {
                        // Vertices were added column by column, so a step to the next column is 13
                        // indices and a step up is 1.
                        return start + static_cast<std::uint32_t>(c * side + r);
                    };
                    // Same corner order as the source quad's two triangles, which keeps the
                    // winding.
                    vertices.AddTriangle(at(column, row), at(column, row + 1), at(column + 1, row + 1));
                    vertices.AddTriangle(at(column + 1, row + 1), at(column + 1, row), at(column, row));
                }
            }
        }
    } else {
        SubdivideTriangles(vertices, rect, 1.0f / GridCells);
    }
    for (UIVertex& vertex : vertices.Vertices()) {
        const glm::vec2 relative = (glm::vec2(vertex.Position) - rect.Min()) / rect.Size() - _center;
        // Doubling puts time 1 at the edges for the default centre: the middle of the right edge
        // is 0.5 away and gives 1, a corner about 1.41. With the centre at (0, 0.5) the right edge
        // is at time 2.
        const float time = glm::length(relative * 2.0f);
        vertex.Color = Color32::FromColor(vertex.Color.ToColor() * _gradient.Evaluate(time));
    }
}

} // namespace Platform
