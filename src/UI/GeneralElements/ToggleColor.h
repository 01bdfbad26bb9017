#pragma once

// Tints a graphic with the value of the toggle on its own object: a tween
// from the colour it has to the on or off colour (0.33 s, quadratic ease-in
// unless authored otherwise); a change during a tween starts from where that
// tween got to. Main thread only.

#include "Platform/Graphics/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Graphic.h"

namespace Companion {

class IToggle;

class ToggleColor : public Platform::Component {
public:
    static constexpr float DefaultAnimationDuration = 0.33F;

    // Authoring, before the object wakes.
    void SetGraphic(Platform::Graphic* graphic) { _graphic = graphic; }
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }
    void SetAnimationEase(Platform::Ease ease) { _animationEase = ease; }
    void SetIsOnColor(Platform::Color color) { _isOnColor = color; }
    void SetIsOffColor(Platform::Color color) { _isOffColor = color; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _animationMotionHandle.Cancel(); }

private:
    void Show(bool isOn);

    Platform::Ref<Platform::Graphic> _graphic;
    float _animationDuration = DefaultAnimationDuration;
    Platform::Ease _animationEase = Platform::Ease::InQuad;
    Platform::Color _isOnColor{1, 1, 1, 1};
    Platform::Color _isOffColor{0.5F, 0.5F, 0.5F, 1};
    IToggle* _toggle = nullptr;
    Platform::TweenHandle _animationMotionHandle;
};

} // namespace Companion
