/*
 * Finds the toggle on waking and subscribes in Start, so that values it reports until the object
 * is destroyed each start a new tween.
 */
#include "UI/GeneralElements/ToggleColor.h"

#include "Platform/Tween/Tween.h"
#include "UI/GeneralElements/IToggle.h"

namespace Companion {

void ToggleColor::Awake() {
    _toggle = GetComponent<IToggle>();
}

void ToggleColor::Start() {
    if (_toggle == nullptr) {
        return;
    }
    _toggle->IsOn()
        .Subscribe([this](const bool& isOn) { Show(isOn); })
        .AddTo(GetCancellationTokenOnDestroy());
}

void ToggleColor::Show(bool isOn) {
    // The tween's callback captures this copy of the reference instead of `this`.
    const Platform::Ref<Platform::Graphic> graphic = _graphic;
    if (!graphic) {
        return;
    }
    // Stopped first, so that two tweens never write to the graphic at once.
    _animationMotionHandle.Cancel();
    _animationMotionHandle =
        Platform::Tween::Create(graphic->GetColor(), isOn ? _isOnColor : _isOffColor, _animationDuration)
            .WithEase(_animationEase)
            .BindTo(*graphic)
            .Bind([graphic](Platform::Color color) { graphic->SetColor(color); });
}

} // namespace Companion
