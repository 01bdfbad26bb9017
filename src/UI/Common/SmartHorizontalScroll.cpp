/*
 * Routes each drag event either to the base scroll view or to an ancestor that handles it.
 * OnBeginDrag makes the first choice, OnDrag may still change it in the ancestor's favour, and
 * OnEndDrag closes the drag on whichever side holds it. _shouldParentHandle carries the choice
 * between the calls and is never turned back within a gesture.
 */
#include "UI/Common/SmartHorizontalScroll.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ExecuteEvents.h"
#include "Platform/UI/PointerEventData.h"

#include <cmath>
#include <utility>

namespace Companion {

namespace {

template <class Handler, class Function>
void ToAncestor(Platform::Component& view, Platform::PointerEventData& eventData, Function function) {
    // The search starts at the parent because this view handles the same events and would
    // otherwise find itself.
    Platform::ExecuteEvents::ExecuteHierarchy<Handler>(view.GetGameObject().Parent(), eventData, function);
}

} // namespace

void SmartHorizontalScroll::OnInitializePotentialDrag(Platform::PointerEventData& eventData) {
    // Both sides are prepared, as the direction of the drag isn't known yet.
    ScrollRect::OnInitializePotentialDrag(eventData);
    ToAncestor<Platform::IInitializePotentialDragHandler>(
        *this, eventData, Platform::ExecuteEvents::InitializePotentialDragHandler);
}

void SmartHorizontalScroll::OnBeginDrag(Platform::PointerEventData& eventData) {
    // A tie stays here: a first move of (5, 5) begins this view's own drag.
    _shouldParentHandle = std::abs(eventData.Delta.y) > std::abs(eventData.Delta.x);
    _judgedAtBegin = true;
    if (_shouldParentHandle) {
        ToAncestor<Platform::IBeginDragHandler>(*this, eventData, Platform::ExecuteEvents::BeginDragHandler);
    } else {
        ScrollRect::OnBeginDrag(eventData);
    }
}

void SmartHorizontalScroll::OnDrag(Platform::PointerEventData& eventData) {
    // The move that began the drag comes again as its first drag step; the
    // begin rule has judged it already.
    const bool judged = std::exchange(_judgedAtBegin, false);
    // Here a tie counts as not horizontal, so after the first step a move of (5, 5) hands the
    // gesture over.
    const bool horizontalStep = std::abs(eventData.Delta.x) > std::abs(eventData.Delta.y);
    if (!_shouldParentHandle && Horizontal() && (judged || horizontalStep)) {
        ScrollRect::OnDrag(eventData);
        return;
    }
    if (!_shouldParentHandle) {
        // Say the drag began with (6, 4) and this step is (2, 3): this view's drag ends, the
        // ancestor's begins, and the same event then goes on as the ancestor's first drag step. A
        // later (9, 0) still goes to the ancestor.
        _shouldParentHandle = true;
        ScrollRect::OnEndDrag(eventData);
        ToAncestor<Platform::IBeginDragHandler>(*this, eventData, Platform::ExecuteEvents::BeginDragHandler);
    }
    ToAncestor<Platform::IDragHandler>(*this, eventData, Platform::ExecuteEvents::DragHandler);
}

void SmartHorizontalScroll::OnEndDrag(Platform::PointerEventData& eventData) {
    if (_shouldParentHandle) {
        ToAncestor<Platform::IEndDragHandler>(*this, eventData, Platform::ExecuteEvents::EndDragHandler);
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    // Cleared only after the end event has been routed, so that the next gesture is judged afresh.
    _shouldParentHandle = false;
    _judgedAtBegin = false;
}

} // namespace Companion
