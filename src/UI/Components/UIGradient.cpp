/*
 * Multiplies vertex colours by a blend of two colours, placed by each vertex's position in the
 * graphic's rectangle. The setters store a value and mark the graphic dirty. ModifyMesh then turns
 * the angle into a direction, corrects it for the aspect if asked, and builds a matrix whose
 * second output is the blend position.
 */
#include "UI/Components/UIGradient.h"

#include "Platform/Graphics/VertexHelper.h"
#include "Platform/UI/Graphic.h"
#include "UI/Components/UIGradientUtils.h"

#include <algorithm>
#include <cmath>

namespace Companion {

void UIGradient::SetGradient(Platform::Color from, Platform::Color to) {
    _colorFrom = from;
    _colorTo = to;
    SetGraphicDirty();
}

void UIGradient::SetAngle(float degrees) {
    _angle = degrees;
    Changed();
}

void UIGradient::SetRatioIgnored(bool ignored) {
    _isRatioIgnored = ignored;
    Changed();
}

void UIGradient::Changed() const {
    if (Platform::Graphic* graphic = GetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

void UIGradient::ModifyMesh(Platform::VertexHelper& vertices) {
    const Platform::Graphic* graphic = GetGraphic();
    if (!IsActiveAndEnabled() || graphic == nullptr) {
        return;
    }
    const Platform::Rect rect = graphic->GetRectTransform().GetRect();
    // An empty rectangle has no place for a vertex in it: dividing by its
    // size would put NaN into the colours.
    if (!(rect.Width > 0) || !(rect.Height > 0) || !std::isfinite(rect.Width) ||
        !std::isfinite(rect.Height)) {
        return;
    }
    glm::vec2 dir = UIGradientUtils::RotationDirection(_angle);
    if (!_isRatioIgnored) {
        // A direction that can't be corrected comes back as zero, which puts every vertex at t =
        // 0.5, halfway between the colours.
        dir = UIGradientUtils::CompensateAspectRatio(rect, dir);
    }
    if (!std::isfinite(dir.x) || !std::isfinite(dir.y)) {
        return;
    }
    const UIGradientUtils::Matrix2x3 matrix = UIGradientUtils::LocalPositionMatrix(rect, dir);
    for (Platform::UIVertex& vertex : vertices.Vertices()) {
        const float t = (matrix * glm::vec2(vertex.Position)).y;
        if (!std::isfinite(t)) {
            continue;
        }
        // Clamped because the direction isn't scaled to the rectangle's corners: at 45 degrees the
        // top right corner gets t = 0.5 + 0.354 + 0.354 = 1.21.
        const Platform::Color gradient = _colorTo + (_colorFrom - _colorTo) * std::clamp(t, 0.0F, 1.0F);
        vertex.Color = Platform::Color32::FromColor(vertex.Color.ToColor() * gradient);
    }
}

} // namespace Companion
