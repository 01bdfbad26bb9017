/*
 * Sizes the object's rectangle from its ratio, with the mode choosing which side is derived. A
 * changed setting or enabling goes through SetDirty, which resizes at once through UpdateRect and
 * then queues a layout rebuild so that the surrounding layout follows. UpdateRect does nothing
 * while the component is inactive or its transform is not a RectTransform.
 */
#include "Platform/UI/AspectRatioFitter.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr float SmallestRatio = 0.001f;

} // namespace

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (_aspectMode == mode) {
        return;
    }
    _aspectMode = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // NaN has to be caught before std::max, which would return it unchanged as its first argument.
    if (std::isnan(ratio)) {
        return;
    }
    ratio = std::max(ratio, SmallestRatio);
    if (_aspectRatio == ratio) {
        return;
    }
    _aspectRatio = ratio;
    SetDirty();
}

void AspectRatioFitter::OnEnable() {
    SetDirty();
}

// Only queues a rebuild; the rectangle keeps the size it was last given.
void AspectRatioFitter::OnDisable() {
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void AspectRatioFitter::SetDirty() {
    UpdateRect();
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void AspectRatioFitter::UpdateRect() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    switch (_aspectMode) {
    case AspectMode::None:
        return;
    case AspectMode::HeightControlsWidth:
        rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, rect->GetRect().Height * _aspectRatio);
        return;
    case AspectMode::WidthControlsHeight:
        rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, rect->GetRect().Width / _aspectRatio);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        glm::vec2 parentSize{0.0f};
        if (const GameObject* parent = GetGameObject().Parent()) {
            if (const auto* parentRect = dynamic_cast<const RectTransform*>(&parent->GetTransform())) {
                parentSize = parentRect->GetRect().Size();
            }
        }
        glm::vec2 size = parentSize;
        // Fitting keeps the side that would overflow; enveloping the other.
        const bool parentWiderThanRatio = parentSize.y * _aspectRatio < parentSize.x;
        // With ratio 2 in a 400 × 100 parent, 100 × 2 < 400, so fitting gives 200 × 100 and
        // enveloping gives 400 × 200.
        if (parentWiderThanRatio != (_aspectMode == AspectMode::FitInParent)) {
            size.y = size.x / _aspectRatio;
        } else {
            size.x = size.y * _aspectRatio;
        }
        // The anchors span the parent, so the size delta is the difference from the parent's size:
        // (-200, 0) for the fitted example above.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta(size - parentSize);
        return;
    }
    }
}

} // namespace Platform
