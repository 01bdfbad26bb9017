#pragma once

// Tints a graphic with a two-colour gradient along a direction: Color1 at
// the start edge and Color2 at the end edge; angle 0 runs from the bottom
// edge up, positive angles turn the direction counter-clockwise (90 runs
// from the right edge to the left). Each vertex colour is multiplied,
// channel by channel, by the gradient colour at its place in the graphic's
// rectangle. Main thread only.

#include "Platform/Graphics/Color.h"
#include "Platform/UI/BaseMeshEffect.h"

namespace Platform {

class LinearGradient : public BaseMeshEffect {
public:
    Color Color1() const { return _color1; }
    void SetColor1(Color color);
    Color Color2() const { return _color2; }
    void SetColor2(Color color);
    float Angle() const { return _angle; }
    void SetAngle(float degrees);

    void ModifyMesh(VertexHelper& vertices) override;

private:
    Color _color1 = Colors::White;
    Color _color2 = Colors::White;
    float _angle = 0;
};

} // namespace Platform
