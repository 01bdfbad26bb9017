#pragma once

// A toggle worked by a button: each click asks for the opposite value.
// Main thread only.

#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "UI/GeneralElements/BaseToggle.h"

namespace Companion {

class ToggleButton : public BaseToggle {
public:
    // Authoring, before the object wakes.
    void SetButton(Platform::Button* button) { _button = button; }
    Platform::Button* GetButton() const { return _button.Get(); }

protected:
    void OnAwakeInternal() override;

private:
    Platform::Ref<Platform::Button> _button;
};

} // namespace Companion
