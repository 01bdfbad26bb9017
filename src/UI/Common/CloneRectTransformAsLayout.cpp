/*
 * Answers the layout system's size questions from another rectangle. Cloned reads the source's
 * size at the moment of asking, while Update and the setters mark this element for rebuilding when
 * the answers may have changed.
 */
#include "UI/Common/CloneRectTransformAsLayout.h"

#include "Platform/UI/LayoutRebuilder.h"

namespace Companion {

void CloneRectTransformAsLayout::SetRectTransform(Platform::RectTransform* rect) {
    if (_rectTransform.Get() == rect) {
        return;
    }
    _rectTransform = rect;
    SetDirty();
}

float CloneRectTransformAsLayout::Cloned(bool enabled, int axis) const {
    const Platform::RectTransform* source = _rectTransform.Get();
    return enabled && source != nullptr ? source->GetRect().Size()[axis] : -1.0F;
}

void CloneRectTransformAsLayout::Update() {
    const Platform::RectTransform* source = _rectTransform.Get();
    if (source == nullptr) {
        return;
    }
    const glm::vec2 size = source->GetRect().Size();
    const glm::vec2 change = size - _lastSize;
    // Compares squared lengths, so the limit is a change of about 0.00001 units. Smaller changes
    // leave _lastSize alone and so add up until they count.
    if (change.x * change.x + change.y * change.y >= 1e-10F) {
        _lastSize = size;
        SetDirty();
    }
}

void CloneRectTransformAsLayout::Set(bool& field, bool value) {
    if (field != value) {
        field = value;
        SetDirty();
    }
}

void CloneRectTransformAsLayout::SetDirty() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (auto* own = dynamic_cast<Platform::RectTransform*>(&GetTransform())) {
        Platform::LayoutRebuilder::MarkLayoutForRebuild(*own);
    }
}

} // namespace Companion
