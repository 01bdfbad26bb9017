/*
 * Works out where a scroll view must stand to show a given point of its content, and moves it
 * there. The calculations only read the view; the two Focus functions assign the result at once,
 * without animation. All paths end in the overload that takes a pivot.
 */
#include "Common/SnapScroll/ScrollViewExtensions.h"

#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ScrollRect.h"

#include <algorithm>

namespace Companion::ScrollViewExtensions {

glm::vec2 CalculateFocusedScrollPosition(const Platform::ScrollRect& scrollView, glm::vec2 focusPoint,
                                         glm::vec2 focusPivot) {
    glm::vec2 result = scrollView.NormalizedPosition();
    const Platform::RectTransform* content = scrollView.Content();
    if (content == nullptr) {
        return result;
    }
    const glm::vec2 contentSize = content->GetRect().Size();
    const glm::vec2 scale(content->LocalScale());
    const glm::vec2 viewSize = scrollView.ViewRect().GetRect().Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float scaled = contentSize[axis] * scale[axis];
        // The strict comparison also keeps the divisor above zero. With content 3000 wide at scale
        // 1, a viewport of 1000, focus 1500 and pivot 0.5, the result is (1500 - 500) / 2000 =
        // 0.5. Focus 200 gives -0.15, which clamps to 0.
        if (scaled > viewSize[axis]) {
            result[axis] = std::clamp((focusPoint[axis] * scale[axis] - focusPivot[axis] * viewSize[axis]) /
                                          (scaled - viewSize[axis]),
                                      0.0F, 1.0F);
        }
    }
    return result;
}

glm::vec2 CalculateFocusedScrollPosition(const Platform::ScrollRect& scrollView, glm::vec2 focusPoint) {
    return CalculateFocusedScrollPosition(scrollView, focusPoint, {0.5F, 0.5F});
}

glm::vec2 CalculateFocusedScrollLocalPosition(const Platform::ScrollRect& scrollView, glm::vec2 point) {
    if (const Platform::RectTransform* content = scrollView.Content()) {
        // Moves the origin from the pivot to the lower left corner: size 3000 and pivot 0.5 turn
        // point 0 into 1500. Scale is left out here because the called function applies it.
        point += content->GetRect().Size() * content->Pivot();
    }
    return CalculateFocusedScrollPosition(scrollView, point);
}

void FocusAtPoint(Platform::ScrollRect& scrollView, glm::vec2 focusPoint) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void FocusAtLocalPoint(Platform::ScrollRect& scrollView, glm::vec2 point) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollLocalPosition(scrollView, point));
}

} // namespace Companion::ScrollViewExtensions
