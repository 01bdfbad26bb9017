/*
 * Turns each finished drag into a snap to a page. The start of a drag records the scroll position;
 * its end compares the current position with that record to pick a page, publishes the index, then
 * starts a tween towards it. The index, the recorded position and the tween handle are the state
 * shared between these calls.
 */
#include "Common/SnapScroll/SnapScrollView.h"

#include "Common/SnapScroll/ScrollViewExtensions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Tween/Tween.h"

#include <algorithm>

namespace Companion {

void SnapScrollView::OnBeginDrag(Platform::PointerEventData&) {
    // Stopped before the position is read, so the recorded start is where the snap was halted.
    _focusMotionHandle.Cancel();
    if (const Platform::ScrollRect* scrollView = _scrollView.Get()) {
        _startNormalizedPosition = scrollView->NormalizedPosition();
    }
}

void SnapScrollView::OnEndDrag(Platform::PointerEventData&) {
    const Platform::Ref<Platform::ScrollRect> scrollView = _scrollView;
    const Platform::RectTransform* content = scrollView ? scrollView->Content() : nullptr;
    // Nothing to snap to.
    if (content == nullptr || content->GetGameObject().ChildCount() == 0) {
        return;
    }
    const Platform::GameObject& pages = content->GetGameObject();
    const int last = static_cast<int>(pages.ChildCount()) - 1;
    // The child count check above keeps last at 0 or more, as clamp needs. A result of -1, from
    // dragging back on page 0 or from a lost page, becomes 0. NextIndex must run before the value
    // is replaced.
    _snappedItemIndex.SetValue(std::clamp(NextIndex(*scrollView), 0, last));

    const auto* target = dynamic_cast<const Platform::RectTransform*>(
        &pages.GetChild(_snappedItemIndex.Value()).GetTransform());
    if (target == nullptr) {
        return;
    }
    const glm::vec2 from = scrollView->NormalizedPosition();
    const glm::vec2 to = ScrollViewExtensions::CalculateFocusedScrollPosition(
        *scrollView, glm::vec2(target->LocalPosition()), {0.0F, 0.5F});
    _focusMotionHandle.Cancel();
    _focusMotionHandle = Platform::Tween::Create(from, to, SnapDuration())
                             .WithEase(SnapEase())
                             .BindTo(*this)
                             .Bind([scrollView](glm::vec2 position) {
                                 // The lambda holds its own reference, not this, and tests it at
                                 // every step because the scroll view may be gone by then.
                                 if (scrollView) {
                                     scrollView->SetNormalizedPosition(position);
                                 }
                             });
}

int SnapScrollView::NextIndex(const Platform::ScrollRect& scrollView) const {
    const int index = _snappedItemIndex.Value();
    const Platform::GameObject& pages = scrollView.Content()->GetGameObject();
    const int count = static_cast<int>(pages.ChildCount());
    if (index < 0 || index >= count ||
        dynamic_cast<const Platform::RectTransform*>(&pages.GetChild(index).GetTransform()) == nullptr) {
        return -1;
    }
    // A tenth of 1/count: with 5 pages it is 0.02, so a travel of 0.03 goes to the next page and
    // 0.01 stays.
    const float threshold = 1.0F / static_cast<float>(count) * 0.1F;
    const float travel = scrollView.NormalizedPosition().x - _startNormalizedPosition.x;
    if (travel < -threshold) {
        return index - 1;
    }
    if (travel > threshold) {
        return index + 1;
    }
    return index;
}

void SnapScrollView::OnDestroy() {
    _focusMotionHandle.Cancel();
    _snappedItemIndex.Dispose();
}

} // namespace Companion
