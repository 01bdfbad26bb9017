#pragma once

// The standard scroll view (see ScrollRectBase) as a receiver of the event
// system's drag and scroll events. The handlers are virtual so that a
// subclass can hand gestures to an enclosing view (see
// ExecuteEvents::ExecuteHierarchy). Main thread only.

#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/ScrollRectBase.h"

namespace Platform {

class ScrollRect : public ScrollRectBase,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        ScrollRectBase::OnInitializePotentialDrag(eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override { ScrollRectBase::OnBeginDrag(eventData); }
    void OnDrag(PointerEventData& eventData) override { ScrollRectBase::OnDrag(eventData); }
    void OnEndDrag(PointerEventData& eventData) override { ScrollRectBase::OnEndDrag(eventData); }
    void OnScroll(PointerEventData& eventData) override { ScrollRectBase::OnScroll(eventData); }
};

} // namespace Platform
