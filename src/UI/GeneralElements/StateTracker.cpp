/*
 * Keeps three flags, set by pointer events and by a regular poll of the selectable, and derives
 * one state from them. A changed flag leads to UpdateState, which emits only when the derived
 * state differs from the last one.
 */
#include "UI/GeneralElements/StateTracker.h"

namespace Companion {

StateTracker::State StateTracker::GetCurrentState() const {
    if (!_isInteractable) {
        return State::Disabled;
    }
    if (_wasPressed) {
        return State::Pressed;
    }
    return _wasHovered ? State::Hover : State::Normal;
}

// The flag is kept even while Disabled, so a control that becomes interactable under the pointer
// goes straight to Hover.
void StateTracker::OnPointerEnter(Platform::PointerEventData&) {
    SetValueWithUpdate(_wasHovered, true);
}

void StateTracker::OnPointerDown(Platform::PointerEventData&) {
    SetValueWithUpdate(_wasPressed, true);
}

void StateTracker::OnPointerUp(Platform::PointerEventData&) {
    SetValueWithUpdate(_wasPressed, false);
}

void StateTracker::OnPointerExit(Platform::PointerEventData&) {
    SetValueWithUpdate(_wasHovered, false);
}

void StateTracker::Update() {
    if (const Platform::Selectable* selectable = _selectable.Get()) {
        SetValueWithUpdate(_isInteractable, selectable->Interactable());
    }
}

// Clears both pointer flags before the one update, so an interactable control that was hovered and
// pressed goes from Pressed to Normal in a single emission.
void StateTracker::OnDisable() {
    _wasHovered = false;
    _wasPressed = false;
    const Platform::Selectable* selectable = _selectable.Get();
    _isInteractable = selectable == nullptr || selectable->Interactable();
    UpdateState();
}

void StateTracker::SetValueWithUpdate(bool& field, bool value) {
    if (field == value) {
        return;
    }
    field = value;
    UpdateState();
}

void StateTracker::UpdateState() {
    const State state = GetCurrentState();
    if (state == _currentState) {
        return;
    }
    _previousState = _currentState;
    _currentState = state;
    _stateChanged.OnNext(state);
}

} // namespace Companion
