/*
 * Finds the toggle on waking and, from Start until the object is destroyed, matches the sprite to
 * its value.
 */
#include "UI/GeneralElements/ToggleSprite.h"

#include "Platform/Scene/GameObject.h"
#include "UI/GeneralElements/IToggle.h"

namespace Companion {

void ToggleSprite::Awake() {
    _toggle = GetComponent<IToggle>();
}

void ToggleSprite::Start() {
    if (_toggle == nullptr) {
        return;
    }
    _toggle->IsOn()
        .Subscribe([this](const bool& isOn) {
            // Looked up at each change, so a missing image is skipped.
            if (Platform::Image* image = _graphic.Get()) {
                image->SetSprite(isOn ? _isOnSprite : _isOffSprite);
            }
        })
        .AddTo(GetCancellationTokenOnDestroy());
}

} // namespace Companion
