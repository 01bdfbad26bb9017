/*
 * Turns clocks, frame counts, loop phases and predicates into tasks that the current thread's
 * PlayerLoop completes. The public functions deal with bad arguments and cancelled tokens before
 * they allocate a wait, then Start shares that wait between the returned task and the loop. The
 * loop polls it when its phase runs and completes the task once Poll returns true or throws.
 * Cancelling the token completes the task earlier, and the loop drops the finished wait at its
 * next run.
 */
#include "Platform/Async/Awaitables.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Platform {

namespace {

// Lets a delay of 1 s end after 60 frames of 1/60 s despite rounding.
constexpr double TimeTolerance = 1e-9;

class DelayWait final : public Detail::LoopWait {
public:
    DelayWait(const PlayerLoop& loop, DelayType type, double seconds)
        : _loop(loop), _type(type), _target(Now() + seconds) {}
    bool Poll() override { return Now() + TimeTolerance >= _target; }
    // Gives the loop an estimate in real seconds of how long it may idle; clamped at 0 for a
    // target already passed.
    double IdleSeconds(const PlayerLoop& loop) const override {
        const double left = std::max(0.0, _target - Now());
        if (_type != DelayType::DeltaTime) {
            return left;
        }
        // Scaled time runs at the time scale; stopped, it never comes.
        const double scale = loop.TimeScale();
        // With 2 s of scaled time left, a scale of 0.5 gives 4 real seconds and a scale of 2 gives
        // 1.
        return scale > 0 ? left / scale : std::numeric_limits<double>::infinity();
    }

private:
    double Now() const {
        switch (_type) {
        case DelayType::UnscaledDeltaTime:
            return _loop.UnscaledTime();
        case DelayType::Realtime:
            return _loop.RealtimeSinceStartup();
        case DelayType::DeltaTime:
            break;
        }
        // DeltaTime breaks out of the switch to here, so every path returns a value.
        return _loop.TimeSinceStart();
    }

    // _loop and _type must stay declared before _target: members are initialised in declaration
    // order, and the initialiser of _target calls Now(), which reads both.
    const PlayerLoop& _loop;
    DelayType _type;
    double _target;
};

// A wait for the next run of a phase, whenever that comes.
class PhaseWait final : public Detail::LoopWait {
public:
    double IdleSeconds(const PlayerLoop&) const override { return std::numeric_limits<double>::infinity(); }
};

// Counts polls, one per Update phase. A count of 3 gives false, false, true; a count of 0 drops to
// -1 and ends at the first poll, just as 1 does.
class FrameCountWait final : public Detail::LoopWait {
public:
    explicit FrameCountWait(int frames) : _remaining(frames) {}
    bool Poll() override { return --_remaining <= 0; }

private:
    int _remaining;
};

class PredicateWait final : public Detail::LoopWait {
public:
    PredicateWait(std::function<bool()> predicate, bool expected)
        : _predicate(std::move(predicate)), _expected(expected) {}
    // An exception from the predicate passes through to the loop, which faults the task with it.
    bool Poll() override { return _predicate() == _expected; }

private:
    std::function<bool()> _predicate;
    bool _expected;
};

// Hands `wait` (one reference, ours) to the loop and returns its task.
Task<> Start(PlayerLoopPhase phase, Detail::LoopWait* wait, const CancellationToken& cancellationToken) {
    // Adopts the reference that `new` created without adding one; AddWait takes a second for the
    // loop, so the wait outlives a task that the caller throws away.
    auto state = Detail::StatePointer<Detail::TaskState<void>>::Adopt(wait);
    if (cancellationToken.CanBeCanceled()) {
        // The registration is disposed before the loop drops the wait, so a
        // plain pointer is safe here.
        wait->registration = cancellationToken.Register([wait] { wait->TrySetCanceled(); });
        // Another thread may cancel after the caller's own token check. Register then runs the
        // callback at once, and the finished wait need not be queued.
        if (wait->IsCompleted()) {
            return Task<>(std::move(state));
        }
    }
    PlayerLoop::Current().AddWait(phase, wait);
    return Task<>(std::move(state));
}

Task<> StartPredicate(std::function<bool()> predicate, bool expected,
                      const CancellationToken& cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    // Tested first, so a cancelled token means the predicate is never called, and even an empty
    // one does not throw.
    if (cancellationToken.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    if (!predicate) {
        throw ArgumentNullException("predicate");
    }
    // The first test runs inside the call, yet a throw still ends up in the task, as it would from
    // a later Poll. Only an empty predicate throws at the caller.
    try {
        if (predicate() == expected) {
            return Task<>::CompletedTask();
        }
    } catch (...) {
        return Task<>::FromException(std::current_exception());
    }
    return Start(PlayerLoopPhase::Update, new PredicateWait(std::move(predicate), expected),
                 cancellationToken);
}

} // namespace

Task<> WaitForPhase(PlayerLoopPhase phase, CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (cancellationToken.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    return Start(phase, new PhaseWait(), cancellationToken);
}

Task<> NextFrame(CancellationToken cancellationToken) {
    return WaitForPhase(PlayerLoopPhase::Update, std::move(cancellationToken));
}

Task<> EndOfFrame(CancellationToken cancellationToken) {
    return WaitForPhase(PlayerLoopPhase::EndOfFrame, std::move(cancellationToken));
}

Task<> Delay(double seconds, DelayType delayType, CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    // Negated so that NaN is refused too: it fails every comparison, and a NaN target would keep
    // Poll false for good.
    if (!(seconds >= 0)) {
        throw ArgumentOutOfRangeException("seconds", std::to_string(seconds),
                                          "The delay cannot be negative.");
    }
    // Comes after the range check, so a bad delay throws even when the token is already cancelled.
    if (cancellationToken.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    // The target is fixed here from the clock's present value. At 60 frames a second a delay of
    // 0.04 s ends in the third frame, at 0.05 s, since the second only reaches 0.033 s.
    return Start(PlayerLoopPhase::Update, new DelayWait(PlayerLoop::Current(), delayType, seconds),
                 cancellationToken);
}

Task<> DelayFrames(int frames, CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (frames < 0) {
        throw ArgumentOutOfRangeException("frames", std::to_string(frames),
                                          "The frame count cannot be negative.");
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    return Start(PlayerLoopPhase::Update, new FrameCountWait(frames), cancellationToken);
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken cancellationToken) {
    return StartPredicate(std::move(predicate), true, cancellationToken);
}

Task<> WaitWhile(std::function<bool()> predicate, CancellationToken cancellationToken) {
    return StartPredicate(std::move(predicate), false, cancellationToken);
}

} // namespace Platform
