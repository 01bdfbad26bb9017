/*
 * Runs queued transitions one at a time on a single loop. ExecuteAsync looks at the queue once a
 * frame while it is empty and passes what it finds to HandleTransitionAsync, which exits the
 * current state, pushes it on the history unless undoing, and runs the new one under its own
 * token. Dispose and the caller's token both end the loop through one linked token, which also
 * cancels the running state. A state whose work is done stays current until the next transition
 * exits it.
 */
#include "Veltrane/StateMachineCore.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"

#include <utility>

namespace Companion::Veltrane {

// _stateResolver is initialised before _history, so the lambda checks the stored pointer, and a
// null resolver is reported ahead of a bad capacity.
StateMachineCore::StateMachineCore(std::shared_ptr<IStateResolver> stateResolver, int historyCapacity)
    : _stateResolver(std::move(stateResolver)), _history([&] {
          Platform::ThrowIfNull(_stateResolver, "stateResolver");
          return historyCapacity;
      }()) {}

std::shared_ptr<ITransitionRequest> StateMachineCore::CurrentRequest() const {
    return _currentTransition ? _currentTransition->Request() : nullptr;
}

void StateMachineCore::Enqueue(std::shared_ptr<Transition> transition) {
    std::lock_guard lock(_pendingMutex);
    _pendingTransitions.push_back(std::move(transition));
}

std::shared_ptr<Transition> StateMachineCore::TryDequeue() {
    std::lock_guard lock(_pendingMutex);
    if (_pendingTransitions.empty()) {
        return nullptr;
    }
    std::shared_ptr<Transition> transition = std::move(_pendingTransitions.front());
    _pendingTransitions.pop_front();
    return transition;
}

std::shared_ptr<ITransitionRequest>
StateMachineCore::QueueFromHistory(const std::shared_ptr<Transition>& popped, bool force) {
    // Cancelling comes first, or the request queued below would be dropped with the rest.
    if (force) {
        CancelAllTransitions();
    }
    auto request = std::make_shared<TransitionRequest>(popped->Request()->GetStateType());
    Enqueue(popped->Clone(request, true));
    return request;
}

void StateMachineCore::CancelAllTransitions() {
    // The queue is emptied before the state token is cancelled: cancelling
    // can end the running state and resume the loop right here, and the loop
    // must not start a transition that is about to be dropped.
    std::deque<std::shared_ptr<Transition>> dropped;
    {
        std::lock_guard lock(_pendingMutex);
        dropped.swap(_pendingTransitions);
    }
    CancelCurrentState();
    // The requests are cancelled outside the lock because a Canceled handler may queue a new
    // transition, and one thread must not lock a std::mutex twice.
    for (const std::shared_ptr<Transition>& transition : dropped) {
        transition->Request()->Cancel();
    }
}

void StateMachineCore::CancelCurrentState() {
    if (_currentTransitionTokenSource) {
        // A copy keeps the source alive while the loop clears the member.
        Platform::CancellationTokenSource source = *_currentTransitionTokenSource;
        source.Cancel();
    }
}

Platform::Task<> StateMachineCore::ExecuteAsync(std::shared_ptr<StateMachineCore> core,
                                                Platform::CancellationToken cancellationToken) {
    StateMachineCore& self = *core;
    if (cancellationToken.IsCancellationRequested()) {
        throw Platform::OperationCanceledException();
    }
    if (self._disposed) {
        throw Platform::ObjectDisposedException(
            "Cannot access a disposed object. Object name: 'StateMachine'.");
    }
    if (self._running) {
        throw Platform::InvalidOperationException("Already running");
    }
    self._running = true;
    Platform::CancellationTokenSource loopSource = Platform::CancellationTokenSource::CreateLinkedTokenSource(
        {self._cancellationTokenSource.Token(), cancellationToken});
    const Platform::CancellationToken loopToken = loopSource.Token();
    // The loop's end reaches the running state through this one callback,
    // cheaper than linking a new source to the loop for every transition.
    Platform::CancellationTokenRegistration forwarding =
        loopToken.Register([&self] { self.CancelCurrentState(); });
    std::exception_ptr failure;
    try {
        while (!loopToken.IsCancellationRequested()) {
            if (std::shared_ptr<Transition> transition = self.TryDequeue()) {
                Platform::Task<> handling = self.HandleTransitionAsync(std::move(transition), loopToken);
                co_await handling;
            } else {
                Platform::Task<> frame = Platform::NextFrame(loopToken);
                co_await frame;
            }
        }
    } catch (...) {
        // Kept for later, so that the clean-up below runs and _running is released even when a
        // state fails.
        failure = std::current_exception();
    }
    forwarding.Dispose();
    loopSource.Dispose();
    self._running = false;
    // Disposed meanwhile: the states can go now that nothing exits them.
    self.ReleaseTransitionsWhenIdle();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Platform::Task<> StateMachineCore::HandleTransitionAsync(std::shared_ptr<Transition> transition,
                                                         Platform::CancellationToken cancellationToken) {
    if (_currentTransition) {
        std::exception_ptr exitFailure;
        try {
            // The exit runs under the loop's token, since the old state's own source is already
            // gone. If it fails, _currentTransition is unchanged and the old state still counts as
            // current.
            Platform::Task<> exit = _currentTransition->ExitAsync(cancellationToken);
            co_await exit;
        } catch (...) {
            exitFailure = std::current_exception();
        }
        if (exitFailure) {
            // The taken transition will never run; its requester hears so.
            transition->Request()->Cancel();
            std::rethrow_exception(exitFailure);
        }
        // Undo must not record the state it leaves. With A in the history and B current, undo pops
        // A and leaves B unrecorded, so the history ends up empty; pushing B would make repeated
        // undos swing between A and B.
        if (!transition->FromHistory()) {
            _history.Push(_currentTransition);
        }
    }

    _currentTransitionTokenSource.emplace();
    const Platform::CancellationToken stateToken = _currentTransitionTokenSource->Token();
    // A cancellation that came during the exit found no source to cancel, so it is passed on here.
    // The state is still run, with a token already cancelled.
    if (cancellationToken.IsCancellationRequested()) {
        _currentTransitionTokenSource->Cancel();
    }
    bool canceled = false;
    std::exception_ptr failure;
    try {
        // Set before the event so that handlers reading CurrentRequest get the new request, which
        // is not entered until ExecuteAsync below.
        _currentTransition = transition;
        _currentRequestChanged.Invoke();
        Platform::Task<> execution = transition->ExecuteAsync(stateToken);
        co_await execution;
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation ends only this state's work: its request is cancelled and the loop may go
        // on, while other exceptions are rethrown and end the loop.
        canceled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        if (canceled) {
            transition->Request()->Cancel();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (_currentTransitionTokenSource) {
        Platform::CancellationTokenSource source = std::move(*_currentTransitionTokenSource);
        _currentTransitionTokenSource.reset();
        source.Dispose();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool StateMachineCore::Dispose() {
    if (_disposed) {
        return false;
    }
    // Set before cancelling, because Cancel may resume the loop right here, and the loop's end
    // releases the states only when _disposed is set.
    _disposed = true;
    Platform::CancellationTokenSource source = _cancellationTokenSource;
    source.Cancel();
    source.Dispose();
    CancelAllTransitions();
    return true;
}

} // namespace Companion::Veltrane
