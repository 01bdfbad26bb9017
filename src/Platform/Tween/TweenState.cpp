/*
 * Moves one tween through its life: progress is eased, passed to Apply and, at the end, settled
 * through Finish. Finish is the single way out of the running state, and its first check makes a
 * second ending harmless. Since Apply runs caller code that may end the tween, callers test
 * IsRunning again after each successful write.
 */
#include "Platform/Tween/TweenState.h"

#include "Platform/Log/Debug.h"

#include <algorithm>

namespace Platform::Detail {

float TweenState::Eased(float t) const {
    return Easing == Ease::Custom && Curve != nullptr ? Curve->Evaluate(t) : Evaluate(Easing, t);
}

bool TweenState::WriteAt(float t) {
    try {
        Apply(Eased(t));
        return true;
    } catch (const std::exception& exception) {
        Debug::LogException(exception);
        // Stored before Finish, which hands it to the awaiters.
        Failure = std::current_exception();
        Finish(Status::Faulted);
        return false;
    }
}

void TweenState::Advance(double deltaSeconds) {
    if (OwnerGone()) {
        Cancel();
        return;
    }
    // Speed 0 adds nothing, so a paused tween writes the same value again each frame. With
    // Duration 0.5, Elapsed 0.4 and a delta of 0.2 at speed 1, the ratio 1.2 is capped to 1, so
    // the last write lands on the curve's end.
    Elapsed += deltaSeconds * Speed;
    const float t = Duration <= 0 ? 1.0f : static_cast<float>(std::min(Elapsed / Duration, 1.0));
    if (WriteAt(t) && t >= 1.0f && IsRunning()) {
        Finish(Status::Completed);
    }
}

void TweenState::Complete() {
    if (!IsRunning()) {
        return;
    }
    if (OwnerGone()) {
        Cancel();
        return;
    }
    if (WriteAt(1.0f) && IsRunning()) {
        Finish(Status::Completed);
    }
}

void TweenState::ApplyCancelBehaviour(CancelBehaviour behaviour) {
    switch (behaviour) {
    case CancelBehaviour::None:
        break;
    case CancelBehaviour::Cancel:
        Cancel();
        break;
    case CancelBehaviour::Complete:
        Complete();
        break;
    }
}

void TweenState::Finish(Status status) {
    if (!IsRunning()) {
        return;
    }
    // Set before anything else runs, so a nested call to Finish returns at once.
    State = status;
    OwnerRegistration.Dispose();
    auto awaiters = std::move(Awaiters);
    Awaiters.clear();
    // Every token registration goes before the first awaiter resumes; otherwise a resumed awaiter
    // cancelling a token could still trigger the callbacks of the others.
    for (auto& awaiting : awaiters) {
        awaiting.Registration.Dispose();
    }
    // Awaiters resume inline here; the state is already final, so whatever
    // they do to the tween is a no-op.
    for (auto& awaiting : awaiters) {
        switch (status) {
        case Status::Completed:
            // A source already cancelled by its token keeps that result, as the Try calls leave a
            // settled task alone.
            awaiting.Source.TrySetResult();
            break;
        case Status::Faulted:
            awaiting.Source.TrySetException(Failure);
            break;
        case Status::Canceled:
        case Status::Running:
            awaiting.Source.TrySetCanceled();
            break;
        }
    }
}

} // namespace Platform::Detail
