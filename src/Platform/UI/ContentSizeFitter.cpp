/*
 * Sets the rectangle's size from its layout elements, one axis at a time. Changing a mode,
 * enabling or disabling only queues a rebuild; the size itself is written when the layout pass
 * calls SetLayoutHorizontal and SetLayoutVertical, which share one helper.
 */
#include "Platform/UI/ContentSizeFitter.h"

#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/LayoutUtility.h"

namespace Platform {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (_horizontalFit == mode) {
        return;
    }
    _horizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (_verticalFit == mode) {
        return;
    }
    _verticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() {
    HandleSelfFittingAlongAxis(RectAxis::Horizontal);
}

void ContentSizeFitter::SetLayoutVertical() {
    HandleSelfFittingAlongAxis(RectAxis::Vertical);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(RectAxis axis) {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    const FitMode fit = axis == RectAxis::Horizontal ? _horizontalFit : _verticalFit;
    // An unconstrained axis is left untouched and keeps its current size.
    if (rect == nullptr || fit == FitMode::Unconstrained) {
        return;
    }
    // Whatever is not MinSize here is PreferredSize, since Unconstrained has already returned.
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                               : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetDirty() {
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

} // namespace Platform
