#pragma once

// Engine-internal: the shared state of one running tween, held by the
// runner while it runs and by every handle. Main thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Scene/Object.h"
#include "Platform/Tween/AnimationCurve.h"
#include "Platform/Tween/CancelBehaviour.h"
#include "Platform/Tween/Ease.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

enum class TweenTime { Scaled, Unscaled };

namespace Detail {

class TweenState {
public:
    enum class Status { Running, Completed, Canceled, Faulted };

    // Writes the value for an eased progress.
    std::function<void(float)> Apply;
    float Duration = 0;
    Ease Easing = Ease::Linear;
    std::shared_ptr<const AnimationCurve> Curve;
    TweenTime Time = TweenTime::Scaled;
    float Speed = 1;
    double Elapsed = 0;
    std::int64_t StartFrame = 0;
    Status State = Status::Running;
    std::exception_ptr Failure;
    // The object whose life bounds the tween, when it has one.
    std::shared_ptr<const ObjectLifetime> Owner;
    CancellationTokenRegistration OwnerRegistration;

    bool IsRunning() const { return State == Status::Running; }
    bool OwnerGone() const { return Owner != nullptr && !Owner->Alive; }

    // Moves the tween on by `deltaSeconds` of its clock (before speed).
    void Advance(double deltaSeconds);
    // Writes the value at raw progress `t`; false when the setter failed.
    bool WriteAt(float t);
    void Cancel() { Finish(Status::Canceled); }
    // Writes the end value and ends; a tween whose owner is gone just stops.
    void Complete();
    void ApplyCancelBehaviour(CancelBehaviour behaviour);

    // Awaiters of the tween's end and their token registrations.
    struct Awaiting {
        TaskCompletionSource<void> Source;
        CancellationTokenRegistration Registration;
    };
    std::vector<Awaiting> Awaiters;

private:
    float Eased(float t) const;
    void Finish(Status status);
};

} // namespace Detail
} // namespace Platform
