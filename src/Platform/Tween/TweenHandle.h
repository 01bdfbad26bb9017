#pragma once

// A handle to one tween. Copies refer to the same tween; a handle keeps no
// tween running by itself. Every operation on a finished tween is a no-op.
// Main thread only (cancel awaiting tokens on the main thread too).

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Tween/CancelBehaviour.h"

#include <memory>

namespace Platform {

namespace Detail {
class TweenState;
}

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Detail::TweenState> state) : _state(std::move(state)) {}

    // Running (a paused tween, at speed 0, is still running).
    bool IsActive() const;
    // Stops the tween where it is; its awaiters end as cancelled.
    void Cancel() const;
    // Writes the end value and ends the tween; its awaiters end normally.
    void Complete() const;

    float PlaybackSpeed() const;
    // 0 pauses; negative speeds throw ArgumentOutOfRangeException.
    void SetPlaybackSpeed(float speed) const;

    // A task that ends with the tween: normally when it completes, as
    // cancelled when it is cancelled (also by its owner's destruction), with
    // the setter's exception when that failed. When `token` is cancelled the
    // task ends as cancelled and `behaviour` says what happens to the tween.
    // A finished tween gives a finished task; an empty handle throws
    // InvalidOperationException.
    Task<void> ToTask(CancellationToken token = {},
                      CancelBehaviour behaviour = CancelBehaviour::Cancel) const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    std::shared_ptr<Detail::TweenState> _state;
};

} // namespace Platform
