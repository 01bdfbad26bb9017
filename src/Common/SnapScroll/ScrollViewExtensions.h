#pragma once

// Normalized positions of a scroll view that bring a point of its content
// under a chosen point of its viewport. Main thread only.

#include <glm/vec2.hpp>

namespace Platform {
class ScrollRect;
}

namespace Companion::ScrollViewExtensions {

// `focusPoint` in the content's local units from its lower left corner,
// `focusPivot` a point of the viewport (0..1 per axis). On an axis where the
// content is not larger than the viewport the current position stays.
glm::vec2 CalculateFocusedScrollPosition(const Platform::ScrollRect& scrollView, glm::vec2 focusPoint,
                                         glm::vec2 focusPivot);
// Under the viewport's centre.
glm::vec2 CalculateFocusedScrollPosition(const Platform::ScrollRect& scrollView, glm::vec2 focusPoint);
// `point` relative to the content's pivot, under the viewport's centre.
glm::vec2 CalculateFocusedScrollLocalPosition(const Platform::ScrollRect& scrollView, glm::vec2 point);

void FocusAtPoint(Platform::ScrollRect& scrollView, glm::vec2 focusPoint);
void FocusAtLocalPoint(Platform::ScrollRect& scrollView, glm::vec2 point);

} // namespace Companion::ScrollViewExtensions
