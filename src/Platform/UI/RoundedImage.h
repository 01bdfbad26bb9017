#pragma once

// An image with rounded corners: cards, buttons, fields, pills and circles
// as meshes. The radius is in canvas units; Theme::Radius::Pill (or any
// negative radius) rounds fully, to half the shorter side. With an outline
// width above zero only a band of that width inside the edge is drawn.
// A sprite, when set, shows through the rounded shape (its UVs follow the
// position in the rectangle, so pictures get rounded corners without a
// mask). The edge fades over one screen pixel for a smooth outline; the
// pixel size is read from the world scale when the mesh is built.
// Otherwise an Image: colour, sprite, preserve aspect, layout. Main thread
// only.

#include "Platform/UI/Image.h"

namespace Platform {

class RoundedImage : public Image {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // 0 fills the shape.
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    float _radius = 0;
    float _outlineWidth = 0;
};

} // namespace Platform
