/*
 * Turns the emblem's parts in an endless loop from show until hide, a failed load or destruction,
 * and switches between the loading and the failed group. The running loop belongs to one
 * cancellation source: StartAnimation replaces it and StopAnimation cancels and drops it.
 * ShowInternalAsync keeps its token so that SetLoadFailed can start the loop again when a retry
 * begins. The fading is left to FadeWindowView.
 */
#include "LoadingScreen/LoadingScreenView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Core/CollectionPool.h"

namespace Companion {

namespace {

using Behaviour = MotionExtension::CancelBehaviour;

Platform::Task<> Turn(Platform::RectTransform* part, float rotationTo, const MotionParameters& motion,
                      Platform::CancellationToken token) {
    if (part == nullptr) {
        return Platform::Task<>::CompletedTask();
    }
    // Starts from the part's present angles, so a loop begun after a cancelled one goes on from
    // where the part stopped and does not jump.
    return MotionExtension::CreateRotationAnimation(*part, part->LocalEulerAngles(), {0, rotationTo, 0},
                                                    motion, Behaviour::Cancel, std::move(token));
}

} // namespace

void LoadingScreenView::Setup(const Parts& parts) {
    _topPike = parts.TopPike;
    _bottomPike = parts.BottomPike;
    _middlePart = parts.MiddlePart;
    _pikeMotionParameters = parts.PikeMotionParameters;
    _loadingGroup = parts.LoadingGroup;
    _failedGroup = parts.FailedGroup;
    _retryButton = parts.RetryButton;
}

void LoadingScreenView::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &LoadingScreenView::Construct);
}

void LoadingScreenView::Construct(std::shared_ptr<ILogger> logger) {
    _logger = std::move(logger);
}

void LoadingScreenView::SetLoadFailed(bool isLoadFailed) {
    // The emblem turns only while something loads.
    if (isLoadFailed) {
        StopAnimation();
    } else if (_isShown && !IsAnimating()) {
        StartAnimation(_showToken);
    }
    if (Platform::GameObject* loading = _loadingGroup.Get()) {
        loading->SetActive(!isLoadFailed);
    }
    if (Platform::GameObject* failed = _failedGroup.Get()) {
        failed->SetActive(isLoadFailed);
    }
}

void LoadingScreenView::StartAnimation(Platform::CancellationToken token) {
    // Ends the earlier loop first, so that two loops never turn the same parts.
    StopAnimation();
    // Linked, so the loop ends with the show's token as well as through StopAnimation.
    _cancellationTokenSource = Platform::CancellationTokenSource::CreateLinkedTokenSource({token});
    // Nobody awaits the loop. Cancellation is its normal end and is ignored; other exceptions go
    // to the logger.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        PlayPikeAnimation(_cancellationTokenSource->Token()), _logger, "Exception while loading animation",
        this);
}

Platform::Task<> LoadingScreenView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    _isShown = true;
    _showToken = cancellationToken;
    // Begun before the fade, so the emblem already turns while the window appears.
    StartAnimation(cancellationToken);
    Platform::Task<> fade = FadeWindowView::ShowInternalAsync(cancellationToken);
    co_await fade;
}

Platform::Task<> LoadingScreenView::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    _isShown = false;
    StopAnimation();
    Platform::Task<> fade = FadeWindowView::HideInternalAsync(cancellationToken);
    co_await fade;
}

void LoadingScreenView::OnDestroyInternal() {
    StopAnimation();
}

// Does nothing when no source is held, so hiding and then destroying the view may both call it.
void LoadingScreenView::StopAnimation() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
        _cancellationTokenSource.reset();
    }
}

// Leaves only by exception, through cancellation or a failed turn. One round takes the pikes and
// then the middle part to 180 degrees, then both back to 0 in the same order.
Platform::Task<> LoadingScreenView::PlayPikeAnimation(Platform::CancellationToken token) {
    for (;;) {
        token.ThrowIfCancellationRequested();
        Platform::Task<> there = CreateHeadsRotationAnimation(180, token);
        co_await there;
        Platform::Task<> back = CreateHeadsRotationAnimation(0, token);
        co_await back;
    }
}

Platform::Task<> LoadingScreenView::CreateHeadsRotationAnimation(float rotationTo,
                                                                 Platform::CancellationToken token) {
    {
        Platform::PooledObject<std::vector<Platform::Task<>>> tasks =
            Platform::ListPool<Platform::Task<>>::GetPooled();
        // Both turns are started before either is awaited, so the pikes move together.
        tasks->push_back(Turn(_topPike.Get(), rotationTo, _pikeMotionParameters, token));
        tasks->push_back(Turn(_bottomPike.Get(), rotationTo, _pikeMotionParameters, token));
        std::exception_ptr failure;
        for (Platform::Task<>& task : *tasks) {
            // A failure of the first turn must not leave the second unawaited, so the first
            // exception is kept and thrown after both have ended.
            try {
                co_await task;
            } catch (...) {
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    // Reached only when both pikes have arrived; the scope above has ended by then, so the pooled
    // list is not held during this turn.
    Platform::Task<> middle = Turn(_middlePart.Get(), rotationTo, _pikeMotionParameters, token);
    co_await middle;
}

} // namespace Companion
