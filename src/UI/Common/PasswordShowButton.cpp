/*
 * Binds the toggle's state to the input's content type for as long as this component lives.
 */
#include "UI/Common/PasswordShowButton.h"

namespace Companion {

void PasswordShowButton::Awake() {
    const ToggleButton* toggle = _toggleButton.Get();
    if (toggle == nullptr || !_inputField) {
        return;
    }
    toggle->IsOn()
        .Subscribe([this](const bool& isOn) {
            // Looked up again at each change, since the input may be destroyed while the
            // subscription is still alive.
            Platform::InputField* input = _inputField.Get();
            if (input == nullptr) {
                return;
            }
            input->SetContentType(isOn ? _activeContentType : Platform::InputContentType::Password);
            input->ForceLabelUpdate();
        })
        .AddTo(GetCancellationTokenOnDestroy());
}

} // namespace Companion
