#pragma once

// Tints a graphic with a gradient that runs from a centre (time 0) out to
// the ellipse touching the rectangle's edges (time 1), clamped beyond.
// Each quad of the graphic is subdivided into a grid, and other triangles
// (rounded shapes) are halved until small, so the colour follows the
// ellipse; every vertex colour is multiplied channel by channel by the
// gradient's colour there. Views animate a colour key by reading the
// gradient, changing the key and setting it back. Main thread only.

#include "Platform/Graphics/Gradient.h"
#include "Platform/UI/BaseMeshEffect.h"

#include <glm/vec2.hpp>

namespace Platform {

class RadialGradient : public BaseMeshEffect {
public:
    const Platform::Gradient& GetGradient() const { return _gradient; }
    void SetGradient(Platform::Gradient gradient);
    // The centre in the rectangle, normalized (0.5, 0.5 by default).
    glm::vec2 Center() const { return _center; }
    void SetCenter(glm::vec2 center);

    void ModifyMesh(VertexHelper& vertices) override;

    // Cells per side of the grid each quad becomes.
    static constexpr int GridCells = 12;

private:
    Platform::Gradient _gradient;
    glm::vec2 _center{0.5f};
};

} // namespace Platform
