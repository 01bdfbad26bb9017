#pragma once

// Tints the graphic on its object with a two-colour linear gradient at any
// angle: each vertex colour is multiplied by the gradient colour at the
// vertex's place in the graphic's rectangle. Angle 0 runs from the bottom
// edge (the "to" colour) to the top edge (the "from" colour), 90 from the
// left edge to the right. Unless the ratio is ignored, the direction is
// corrected for the rectangle's aspect. An empty rectangle leaves the
// vertices as they are. Main thread only.

#include "Platform/UI/BaseMeshEffect.h"
#include "UI/Components/IUIGradient.h"

namespace Companion {

class UIGradient : public Platform::BaseMeshEffect, public IUIGradient {
public:
    std::pair<Platform::Color, Platform::Color> Gradient() const override { return {_colorFrom, _colorTo}; }
    void SetGradient(Platform::Color from, Platform::Color to) override;

    float Angle() const { return _angle; }
    void SetAngle(float degrees);
    bool IsRatioIgnored() const { return _isRatioIgnored; }
    void SetRatioIgnored(bool ignored);

    void ModifyMesh(Platform::VertexHelper& vertices) override;

private:
    // Marks the graphic dirty when there is one (authoring before the
    // graphic is added is fine).
    void Changed() const;

    Platform::Color _colorFrom{0, 0, 0, 0};
    Platform::Color _colorTo{0, 0, 0, 0};
    float _angle = 0;
    bool _isRatioIgnored = true;
};

} // namespace Companion
