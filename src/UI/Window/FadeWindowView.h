#pragma once

// A window view that fades its canvas group in and out (0.33 s, in-out
// quadratic unless its builder sets other values). It takes no input while
// fading, and after a hide until the next show; every fade starts from the
// alpha it finds, so an interrupted fade reverses smoothly. A view never
// shown is transparent from its creation. Without a canvas group it only
// becomes active or inactive. Main thread only.

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenHandle.h"
#include "UI/Window/BaseWindowView.h"

namespace Companion {

class FadeWindowView : public BaseWindowView {
public:
    static constexpr float DefaultAnimationDuration = 0.33F;
    static constexpr Platform::Ease DefaultAnimationEase = Platform::Ease::InOutQuad;

    // Set by the view's builder, before the object wakes.
    void SetAnimationCanvasGroup(Platform::CanvasGroup* canvasGroup) { _animationCanvasGroup = canvasGroup; }
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }
    void SetAnimationEase(Platform::Ease ease) { _animationEase = ease; }

    Platform::CanvasGroup* AnimationCanvasGroup() const { return _animationCanvasGroup.Get(); }
    float AnimationDuration() const { return _animationDuration; }
    Platform::Ease AnimationEase() const { return _animationEase; }

protected:
    void Awake() final;
    virtual void OnAwakeInternal() {}

    // Fades to alpha 1; raycast blocking is off during the fade and on again
    // at its end, whatever the outcome.
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    // Fades to alpha 0; raycast blocking is switched off and stays off.
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Task<> FadeAsync(float targetAlpha, bool blocksRaycastsAfter,
                               Platform::CancellationToken cancellationToken);

    Platform::Ref<Platform::CanvasGroup> _animationCanvasGroup;
    float _animationDuration = DefaultAnimationDuration;
    Platform::Ease _animationEase = DefaultAnimationEase;
    bool _stateHasBeenChanged = false;
    Platform::TweenHandle _motionHandle;
};

} // namespace Companion
