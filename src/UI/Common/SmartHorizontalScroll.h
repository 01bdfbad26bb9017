#pragma once

// A standard scroll view that keeps horizontal drags and hands every drag
// whose vertical part dominates to the enclosing scrollable area (the
// first ancestor that handles the event), decided from each event's
// movement. A gesture handed over midway ends this view's own drag (so it
// springs back or coasts) and begins the ancestor's drag there, so neither
// is left dragging. Main thread only.

#include "Platform/UI/ScrollRect.h"

namespace Companion {

class SmartHorizontalScroll : public Platform::ScrollRect {
public:
    void OnInitializePotentialDrag(Platform::PointerEventData& eventData) override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;

    // The current gesture belongs to the enclosing area.
    bool ShouldParentHandle() const { return _shouldParentHandle; }

private:
    bool _shouldParentHandle = false;
    bool _judgedAtBegin = false;
};

} // namespace Companion
