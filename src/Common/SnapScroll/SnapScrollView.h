#pragma once

// A horizontal pager over the standard scroll view on the same object: after
// each drag it moves on by at most one page (the drag's length and speed do
// not matter beyond a tenth of one page's share of the scroll range), tweens
// the scroll view so that page lies at the viewport's left edge, and
// publishes the page's index. The pages are the content's children, in
// order. The scroll view's own inertia should be off: the snap tween owns
// the position once the finger lifts. A drag begun during a snap stops it
// where it is. Subclasses supply the snap's ease and duration. Main thread
// only.

#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/ScrollRect.h"

#include <glm/vec2.hpp>

namespace Companion {

class SnapScrollView : public Platform::Component,
                       public Platform::IBeginDragHandler,
                       public Platform::IEndDragHandler {
public:
    // The index of the page snapped to last; 0 at first, changed only at drag ends.
    Platform::ReadOnlyReactiveProperty<int> SnappedItemIndex() const {
        return _snappedItemIndex.AsReadOnly();
    }

    // Authoring, before the object wakes.
    void SetScrollView(Platform::ScrollRect* scrollView) { _scrollView = scrollView; }
    Platform::ScrollRect* ScrollView() const { return _scrollView.Get(); }

    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;

    virtual Platform::Ease SnapEase() const = 0;
    virtual void SetSnapEase(Platform::Ease ease) = 0;
    virtual float SnapDuration() const = 0;
    virtual void SetSnapDuration(float seconds) = 0;

protected:
    SnapScrollView() = default;

    void OnDestroy() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    // The page the ending drag leads to, before clamping; −1 when the
    // current page cannot be found.
    int NextIndex(const Platform::ScrollRect& scrollView) const;

    Platform::Ref<Platform::ScrollRect> _scrollView;
    Platform::TweenHandle _focusMotionHandle;
    Platform::ReactiveProperty<int> _snappedItemIndex{0};
    glm::vec2 _startNormalizedPosition{0.0F};
};

} // namespace Companion
