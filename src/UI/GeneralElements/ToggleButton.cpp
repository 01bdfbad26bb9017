/*
 * On waking, subscribes to the button's clicks until the object is destroyed; without a button it
 * subscribes to nothing.
 */
#include "UI/GeneralElements/ToggleButton.h"

namespace Companion {

void ToggleButton::OnAwakeInternal() {
    Platform::Button* button = _button.Get();
    if (button == nullptr) {
        return;
    }
    button->OnClick()
        .Subscribe([this](const Platform::Unit&) { SetIsOn(!IsOn().Value()); })
        .AddTo(GetCancellationTokenOnDestroy());
}

} // namespace Companion
