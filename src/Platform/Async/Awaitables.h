#pragma once

// Waits on the player loop. Main thread only (checked in debug builds).
//
// Each wait resumes its awaiter inline from the loop's phase. Cancelling the
// token completes the wait as cancelled at once, from within the Cancel call
// (or, when Cancel runs on another thread, in the next posted-work phase);
// a token already cancelled gives a cancelled task without waiting.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/Task.h"

#include <functional>

namespace Platform {

enum class DelayType {
    // Scaled time: stands still while the time scale is 0.
    DeltaTime,
    // Unscaled frame time, as fed to the loop.
    UnscaledDeltaTime,
    // The loop's realtime clock.
    Realtime,
};

// Resumes in the next Update phase that starts after the call.
Task<> NextFrame(CancellationToken cancellationToken = {});

// Resumes in the next EndOfFrame phase (this frame's, when called earlier
// in the frame).
Task<> EndOfFrame(CancellationToken cancellationToken = {});

// Resumes in the next run of `phase` (later in this frame when that phase
// has not run yet).
Task<> WaitForPhase(PlayerLoopPhase phase, CancellationToken cancellationToken = {});

// Resumes in the first Update phase at which `seconds` of the chosen clock
// have passed since the call; a zero delay still yields one frame. A
// negative or NaN delay throws ArgumentOutOfRangeException.
Task<> Delay(double seconds, DelayType delayType = DelayType::DeltaTime,
             CancellationToken cancellationToken = {});

// Resumes in the Update phase of the `frames`-th frame after the call; 0
// behaves as 1. A negative count throws ArgumentOutOfRangeException.
Task<> DelayFrames(int frames, CancellationToken cancellationToken = {});

// Completes at once when `predicate` already holds, else in the first
// Update phase where it does. A throwing predicate faults the task.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken cancellationToken = {});

// Like WaitUntil, while `predicate` holds.
Task<> WaitWhile(std::function<bool()> predicate, CancellationToken cancellationToken = {});

} // namespace Platform
