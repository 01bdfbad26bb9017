/*
 * Forwards a handle's operations to the tween state it shares with its copies. ToTask turns that
 * state into something awaitable: a finished tween gives a finished task, while a running one gets
 * an entry in the state's awaiter list. That entry is settled by the tween ending or by the token
 * being cancelled, whichever comes first.
 */
#include "Platform/Tween/TweenHandle.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Tween/TweenState.h"

namespace Platform {

bool TweenHandle::IsActive() const {
    return _state != nullptr && _state->IsRunning();
}

void TweenHandle::Cancel() const {
    if (_state != nullptr) {
        // Ending the tween can run a setter or resume awaiters that destroy or reassign this
        // handle, so a local copy keeps the state alive until the call returns.
        auto keep = _state;
        keep->Cancel();
    }
}

void TweenHandle::Complete() const {
    if (_state != nullptr) {
        auto keep = _state;
        keep->Complete();
    }
}

float TweenHandle::PlaybackSpeed() const {
    return _state != nullptr ? _state->Speed : 0.0f;
}

void TweenHandle::SetPlaybackSpeed(float speed) const {
    // Written as a negation so that NaN is rejected along with negative speeds.
    if (!(speed >= 0)) {
        throw ArgumentOutOfRangeException("speed", "The playback speed must be zero or more.");
    }
    if (IsActive()) {
        _state->Speed = speed;
    }
}

Task<void> TweenHandle::ToTask(CancellationToken token, CancelBehaviour behaviour) const {
    if (_state == nullptr) {
        throw InvalidOperationException("The tween handle is empty.");
    }
    auto state = _state;
    switch (state->State) {
    case Detail::TweenState::Status::Completed:
        return Task<void>::CompletedTask();
    case Detail::TweenState::Status::Canceled:
        return Task<void>::FromCanceled();
    case Detail::TweenState::Status::Faulted:
        return Task<void>::FromException(state->Failure);
    case Detail::TweenState::Status::Running:
        break;
    }
    if (token.IsCancellationRequested()) {
        state->ApplyCancelBehaviour(behaviour);
        return Task<void>::FromCanceled();
    }
    TaskCompletionSource<void> source;
    Task<void> task = source.Task();
    // The state will own this registration through its awaiter list, so the callback holds the
    // state weakly; a shared pointer would form a cycle.
    CancellationTokenRegistration registration =
        token.Register([weak = std::weak_ptr<Detail::TweenState>(state), source, behaviour]() mutable {
            // Claim this task first, so completing the tween cannot end it normally.
            source.TrySetCanceled();
            if (auto tween = weak.lock()) {
                tween->ApplyCancelBehaviour(behaviour);
            }
        });
    // Storing the registration beside its source lets Finish dispose it once the tween ends.
    state->Awaiters.push_back({std::move(source), std::move(registration)});
    return task;
}

} // namespace Platform
