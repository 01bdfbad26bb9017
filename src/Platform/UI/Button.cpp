/*
 * Turns left pointer clicks into OnClick emissions, provided the button is interactable at the
 * moment of the click.
 */
#include "Platform/UI/Button.h"

#include "Platform/UI/PointerEventData.h"

namespace Platform {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) {
        return;
    }
    Press();
}

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    _onClick.OnNext();
}

} // namespace Platform
