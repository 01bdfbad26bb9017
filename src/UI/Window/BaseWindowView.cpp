/*
 * Runs a view's show and hide so that one at a time owns the object's activation. Both replace the
 * shared token source, await the animation a derived class supplies, and settle the activation by
 * whether that animation was cancelled. Cancellation arrives as a bool, while other exceptions
 * pass through and leave the activation as it was.
 */
#include "UI/Window/BaseWindowView.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"

namespace Companion {

namespace {

// True when the await ended by cancellation; other failures propagate.
Platform::Task<bool> EndedByCancellation(Platform::Task<> work) {
    bool cancelled = false;
    try {
        co_await work;
    } catch (const Platform::OperationCanceledException&) {
        cancelled = true;
    }
    co_return cancelled;
}

} // namespace

Platform::CancellationToken
BaseWindowView::BeginVisibilityChange(const Platform::CancellationToken& cancellationToken) {
    if (_visibilityChangeTokenSource) {
        // Resumes the show or hide in progress, which reverts its activation.
        _visibilityChangeTokenSource->Cancel();
        _visibilityChangeTokenSource->Dispose();
    }
    // Either the caller's token or the object's destruction cancels the new source.
    _visibilityChangeTokenSource = Platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetCancellationTokenOnDestroy()});
    return _visibilityChangeTokenSource->Token();
}

Platform::Task<> BaseWindowView::ShowAsync(Platform::CancellationToken cancellationToken) {
    // The frame may outlive this component; the handle tells.
    const Platform::Ref<BaseWindowView> self(this);
    // Must precede the activation below: a superseded show deactivates the object as it resumes,
    // which would otherwise undo this show.
    const Platform::CancellationToken token = BeginVisibilityChange(cancellationToken);
    SetActiveInternal(true);
    Platform::Task<bool> show = EndedByCancellation(ShowInternalAsync(token));
    const bool cancelled = co_await show;
    // The handle is tested first because GetGameObject needs a living component.
    if (cancelled && self && !GetGameObject().IsDestroyRequested()) {
        SetActiveInternal(false);
    }
}

Platform::Task<> BaseWindowView::HideAsync(Platform::CancellationToken cancellationToken) {
    const Platform::Ref<BaseWindowView> self(this);
    const Platform::CancellationToken token = BeginVisibilityChange(cancellationToken);
    Platform::Task<bool> hide = EndedByCancellation(HideInternalAsync(token));
    const bool cancelled = co_await hide;
    if (!self || GetGameObject().IsDestroyRequested()) {
        co_return;
    }
    // A completed hide passes false and deactivates; a cancelled one passes true, leaving the
    // object active.
    SetActiveInternal(cancelled);
}

void BaseWindowView::SetActiveInternal(bool isActive) {
    GetGameObject().SetActive(isActive);
}

void BaseWindowView::OnDestroy() {
    if (_visibilityChangeTokenSource) {
        _visibilityChangeTokenSource->Cancel();
        _visibilityChangeTokenSource->Dispose();
        _visibilityChangeTokenSource.reset();
    }
    OnDestroyInternal();
}

} // namespace Companion
