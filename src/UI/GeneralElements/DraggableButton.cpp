/*
 * Records the position and scroll speed at press time, then lets the click through to Button only
 * if both stay within their limits.
 */
#include "UI/GeneralElements/DraggableButton.h"

#include "Platform/Container/IObjectResolver.h"
#include "Platform/UI/PointerEventData.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Companion {

void DraggableButton::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &DraggableButton::Construct);
}

void DraggableButton::Construct(std::shared_ptr<ScrollRectProvider> scrollRectProvider) {
    _parentScrollRect = scrollRectProvider != nullptr ? scrollRectProvider->ScrollRect() : nullptr;
}

void DraggableButton::OnPointerDown(Platform::PointerEventData& eventData) {
    _pressPosition = eventData.Position;
    const FastScrollRect* scrollRect = _parentScrollRect.Get();
    // The absolute value treats both scroll directions alike. Without a scroll view the speed
    // counts as 0.
    _velocityAtPress = scrollRect != nullptr ? std::abs(scrollRect->Velocity()) : 0;
    Button::OnPointerDown(eventData);
}

void DraggableButton::OnPointerClick(Platform::PointerEventData& eventData) {
    // Being exactly at a limit still clicks: with the default of 5, a move of (3, 4) passes, while
    // (3, 5), about 5.83, is swallowed.
    if (glm::distance(_pressPosition, eventData.Position) > _moveDeltaMax ||
        _velocityAtPress > _velocityMax) {
        eventData.Use();
        return;
    }
    Button::OnPointerClick(eventData);
}

} // namespace Companion
