/*
 * Reports the mask's rectangle in world space, or no clip at all while it is disabled or its
 * transform is not a RectTransform.
 */
#include "Platform/UI/Mask.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/RectMask2D.h"

namespace Platform {

std::optional<Rect> Mask::WorldClipRect() const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!IsActiveAndEnabled() || rect == nullptr) {
        return std::nullopt;
    }
    return WorldRectOf(*rect);
}

} // namespace Platform
