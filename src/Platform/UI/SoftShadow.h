#pragma once

// A soft shadow for a raised surface (popups, the dock): a rounded
// rectangle of the graphic's own rectangle, moved by the offset, whose
// edge fades to nothing over the blur width. Put it on a sibling drawn
// before the surface, over the same rectangle. Defaults to the theme's
// shadow (colour, offset, blur); the radius should match the surface's.
// Never a raycast target. Main thread only.

#include "Platform/UI/Graphic.h"

#include <glm/vec2.hpp>

namespace Platform {

class SoftShadow : public Graphic {
public:
    SoftShadow();

    // Theme::Radius::Pill (negative) rounds fully.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Width of the fade, centred on the moved edge; at least one pixel.
    float Blur() const { return _blur; }
    void SetBlur(float blur);
    // Canvas units, y up: (0, -8) lies 8 below.
    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset);

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    float _radius = 0;
    float _blur;
    glm::vec2 _offset;
};

} // namespace Platform
