/*
 * Recolours the vertices a graphic has already produced without adding any, so the gradient is
 * exact only at the vertices and interpolated between them.
 */
#include "Platform/UI/LinearGradient.h"

#include "Platform/Graphics/VertexHelper.h"
#include "Platform/UI/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

void LinearGradient::SetColor1(Color color) {
    _color1 = color;
    SetGraphicDirty();
}

void LinearGradient::SetColor2(Color color) {
    _color2 = color;
    SetGraphicDirty();
}

void LinearGradient::SetAngle(float degrees) {
    _angle = degrees;
    SetGraphicDirty();
}

void LinearGradient::ModifyMesh(VertexHelper& vertices) {
    const Graphic* graphic = GetGraphic();
    if (graphic == nullptr) {
        return;
    }
    const Rect rect = graphic->GetRectTransform().GetRect();
    if (rect.Width <= 0 || rect.Height <= 0) {
        return;
    }
    const float radians = _angle * std::numbers::pi_v<float> / 180.0f;
    // Angle 0 gives (0, 1) and 90 gives (-1, 0).
    const glm::vec2 direction{-std::sin(radians), std::cos(radians)};
    for (UIVertex& vertex : vertices.Vertices()) {
        const glm::vec2 relative = (glm::vec2(vertex.Position) - rect.Min()) / rect.Size() - glm::vec2(0.5f);
        // At angle 0 the bottom edge has relative.y -0.5, so t is 0, and the top edge gives 1. At
        // 45 degrees the top-left corner reaches about 1.21, hence the clamp.
        const float t = std::clamp(0.5f + relative.x * direction.x + relative.y * direction.y, 0.0f, 1.0f);
        vertex.Color = Color32::FromColor(vertex.Color.ToColor() * (_color1 + (_color2 - _color1) * t));
    }
}

} // namespace Platform
