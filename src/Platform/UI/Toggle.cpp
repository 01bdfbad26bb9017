/*
 * Holds an on/off value; clicks go through SetIsOn, so they notify like code does.
 */
#include "Platform/UI/Toggle.h"

#include "Platform/UI/PointerEventData.h"

namespace Platform {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) {
        return;
    }
    // Stored first, so hook and subscribers see the new value.
    _isOn = isOn;
    OnIsOnChanged(isOn);
    _onValueChanged.OnNext(isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

} // namespace Platform
