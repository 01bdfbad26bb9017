#pragma once

// Shows a text input's text plainly while a toggle button is on and masked
// while it is off, redrawing the text at each change. Without its toggle or
// its input it does nothing. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/InputField.h"
#include "UI/GeneralElements/ToggleButton.h"

namespace Companion {

class PasswordShowButton : public Platform::Component {
public:
    // Authoring, before the object wakes.
    void SetToggleButton(ToggleButton* toggle) { _toggleButton = toggle; }
    void SetInputField(Platform::InputField* inputField) { _inputField = inputField; }
    void SetActiveContentType(Platform::InputContentType type) { _activeContentType = type; }

protected:
    void Awake() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<ToggleButton> _toggleButton;
    Platform::Ref<Platform::InputField> _inputField;
    Platform::InputContentType _activeContentType = Platform::InputContentType::Standard;
};

} // namespace Companion
