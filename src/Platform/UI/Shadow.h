#pragma once

// A drop shadow: a copy of the graphic's triangles, offset by the effect
// distance and coloured by the effect colour, drawn beneath the graphic.
// With use-graphic-alpha the shadow's alpha is also multiplied by each
// vertex's own alpha. Main thread only.

#include "Platform/Graphics/Color.h"
#include "Platform/UI/BaseMeshEffect.h"

#include <glm/vec2.hpp>

namespace Platform {

class Shadow : public BaseMeshEffect {
public:
    Color EffectColor() const { return _effectColor; }
    void SetEffectColor(Color color);
    glm::vec2 EffectDistance() const { return _effectDistance; }
    void SetEffectDistance(glm::vec2 distance);
    bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(VertexHelper& vertices) override;

private:
    Color _effectColor{0, 0, 0, 0.5f};
    glm::vec2 _effectDistance{1, -1};
    bool _useGraphicAlpha = true;
};

} // namespace Platform
