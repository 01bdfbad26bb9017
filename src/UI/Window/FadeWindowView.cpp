/*
 * Animates a canvas group's alpha for the base class's show and hide, both through one coroutine
 * that differs only in target alpha and final raycast state. The tween handle is shared, so a new
 * fade stops the previous tween first.
 */
#include "UI/Window/FadeWindowView.h"

#include "Platform/Tween/Tween.h"

#include <exception>

namespace Companion {

void FadeWindowView::Awake() {
    // Once a fade has been requested, waking must not reset its alpha.
    if (Platform::CanvasGroup* group = _animationCanvasGroup.Get();
        group != nullptr && !_stateHasBeenChanged) {
        group->SetAlpha(0);
    }
    OnAwakeInternal();
}

Platform::Task<> FadeWindowView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    return FadeAsync(1.0F, true, std::move(cancellationToken));
}

Platform::Task<> FadeWindowView::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    return FadeAsync(0.0F, false, std::move(cancellationToken));
}

Platform::Task<> FadeWindowView::FadeAsync(float targetAlpha, bool blocksRaycastsAfter,
                                           Platform::CancellationToken cancellationToken) {
    _stateHasBeenChanged = true;
    // Only this handle is read after the await: the view may be gone by then.
    const Platform::Ref<Platform::CanvasGroup> group = _animationCanvasGroup;
    if (!group) {
        co_return;
    }
    group->SetBlocksRaycasts(false);
    _motionHandle.Cancel();
    std::exception_ptr failure;
    try {
        // Starting from the current alpha, a hide that interrupts a show at 0.4 runs from 0.4 to
        // 0, over the full duration.
        _motionHandle = Platform::Tween::Create(group->Alpha(), targetAlpha, _animationDuration)
                            .WithEase(_animationEase)
                            .BindTo(*group)
                            .Bind([group](float alpha) { group->SetAlpha(alpha); });
        Platform::Task<> fade = _motionHandle.ToTask(cancellationToken);
        co_await fade;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is held until here so that a cancelled or failed show still restores raycasts.
    if (group && blocksRaycastsAfter) {
        group->SetBlocksRaycasts(true);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Companion
