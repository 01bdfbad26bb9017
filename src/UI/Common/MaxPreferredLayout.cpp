/*
 * Answers each layout query by asking the rectangle's other layout elements the same question
 * through Resolve. The preferred sizes put their cap inside the property callback, so it applies
 * to each element's value before the winner is chosen: with a cap of 200, wishes of 150 and 320
 * compete as 150 and 200.
 */
#include "UI/Common/MaxPreferredLayout.h"

#include "UI/Common/LayoutElementExtensions.h"

#include <algorithm>

namespace Companion {

float MaxPreferredLayout::Resolve(
    const std::function<float(const Platform::ILayoutElement&)>& property) const {
    // Looked up on first use when no rectangle was set. If the object's transform is no
    // RectTransform this stays null and the result is 0.
    if (!_rectTransform) {
        _rectTransform = dynamic_cast<Platform::RectTransform*>(&GetTransform());
    }
    // Leaving this element out is essential: its own getters call Resolve, so asking it would
    // recurse without end.
    const ILayoutElement* self = this;
    return LayoutElementExtensions::GetLayoutProperty(
               _rectTransform.Get(), [self](const ILayoutElement& element) { return &element != self; },
               property, 0)
        .Value;
}

float MaxPreferredLayout::MinWidth() const {
    return Resolve([](const ILayoutElement& element) { return element.MinWidth(); });
}

float MaxPreferredLayout::PreferredWidth() const {
    return Resolve([this](const ILayoutElement& element) {
        return _useMaxWidth ? std::min(element.PreferredWidth(), _maxWidth) : element.PreferredWidth();
    });
}

float MaxPreferredLayout::FlexibleWidth() const {
    return Resolve([](const ILayoutElement& element) { return element.FlexibleWidth(); });
}

float MaxPreferredLayout::MinHeight() const {
    return Resolve([](const ILayoutElement& element) { return element.MinHeight(); });
}

float MaxPreferredLayout::PreferredHeight() const {
    return Resolve([this](const ILayoutElement& element) {
        return _useMaxHeight ? std::min(element.PreferredHeight(), _maxHeight) : element.PreferredHeight();
    });
}

float MaxPreferredLayout::FlexibleHeight() const {
    return Resolve([](const ILayoutElement& element) { return element.FlexibleHeight(); });
}

} // namespace Companion
