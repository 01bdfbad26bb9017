/*
 * Stores authored layout wishes and queues a rebuild when one really changes; the setters compare
 * before marking, so writing an equal value costs nothing.
 */
#include "Platform/UI/LayoutElement.h"

#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Platform {

void LayoutElement::Set(float& field, float value) {
    if (field == value) {
        return;
    }
    field = value;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (_layoutPriority == priority) {
        return;
    }
    _layoutPriority = priority;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (_ignoreLayout == ignore) {
        return;
    }
    _ignoreLayout = ignore;
    SetDirty();
}

void LayoutElement::SetDirty() {
    // An object without a RectTransform has no rectangle to rebuild, so nothing is queued.
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

} // namespace Platform
