/*
 * Reduces pointer flags, the interactable flag and the canvas groups to one visible state and
 * reports its changes. The pointer handlers, SetInteractable and the enable hooks update their
 * flags first and then call EvaluateAndTransition, which compares the fresh state with the last
 * one reported. Selection is tracked beside this and does not influence the visible state.
 */
#include "Platform/UI/Selectable.h"

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/PointerEventData.h"

namespace Platform {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable) {
        return;
    }
    _interactable = interactable;
    if (!interactable) {
        // A control that can no longer be used gives up the selection, but only if it holds it;
        // another object's selection stays.
        if (EventSystem* system = EventSystem::Current();
            system != nullptr && system->CurrentSelectedGameObject() == &GetGameObject()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetGameObject());
}

SelectionState Selectable::CurrentSelectionState() const {
    // Tested first, so a held or hovered control still shows as disabled; the flags survive
    // underneath and count again once it is interactable.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_isPointerDown) {
        return SelectionState::Pressed;
    }
    if (_isPointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) {
        return;
    }
    if (IsInteractable()) {
        if (EventSystem* system = EventSystem::Current()) {
            system->SetSelectedGameObject(&GetGameObject());
        }
    }
    // Recorded even while not interactable, so the flag follows the button itself;
    // CurrentSelectionState hides it until interaction is allowed.
    _isPointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) {
        return;
    }
    _isPointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
}

void Selectable::OnEnable() {
    EvaluateAndTransition();
}

void Selectable::OnDisable() {
    // The flags are dropped here so that a later enable does not start out highlighted or pressed
    // from an earlier pointer visit.
    _isPointerInside = false;
    _isPointerDown = false;
    _hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition() {
    const SelectionState state = CurrentSelectionState();
    if (state == _lastState) {
        return;
    }
    // Stored before the call, so a DoStateTransition override that triggers another evaluation of
    // the same state does not recurse.
    _lastState = state;
    DoStateTransition(state);
}

} // namespace Platform
