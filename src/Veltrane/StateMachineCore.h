#pragma once

// The type-independent part of StateMachine: queue, history, loop and
// cancellation. Main thread only, apart from the pending queue.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Event.h"
#include "Veltrane/DropOutStack.h"
#include "Veltrane/IStateResolver.h"
#include "Veltrane/Transition.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace Companion::Veltrane {

class StateMachineCore {
public:
    // Throws ArgumentNullException ("stateResolver") and
    // ArgumentOutOfRangeException ("capacity").
    StateMachineCore(std::shared_ptr<IStateResolver> stateResolver, int historyCapacity);
    StateMachineCore(const StateMachineCore&) = delete;
    StateMachineCore& operator=(const StateMachineCore&) = delete;

    IStateResolver& StateResolver() { return *_stateResolver; }
    std::shared_ptr<ITransitionRequest> CurrentRequest() const;
    Platform::Event<>& CurrentRequestChanged() { return _currentRequestChanged; }

    void Enqueue(std::shared_ptr<Transition> transition);
    std::shared_ptr<Transition> TryPopHistory() { return _history.TryPop().value_or(nullptr); }
    // Queues a copy of `popped` from history; returns its new request.
    std::shared_ptr<ITransitionRequest> QueueFromHistory(const std::shared_ptr<Transition>& popped,
                                                         bool force);
    void CancelAllTransitions();

    // The loop holds `core` until it ends, so a state that ignores its token
    // while the machine goes away never resumes into freed memory.
    static Platform::Task<> ExecuteAsync(std::shared_ptr<StateMachineCore> core,
                                         Platform::CancellationToken cancellationToken);
    // Returns false when already disposed.
    bool Dispose();
    // After Dispose: lets go of the history and the current transition, and
    // with them of the state objects, which usually hold their machine. A
    // loop still running keeps them, as it may still exit the current state.
    void ReleaseTransitionsWhenIdle() {
        if (_disposed && !_running) {
            _history.Clear();
            _currentTransition.reset();
        }
    }

private:
    std::shared_ptr<Transition> TryDequeue();
    void CancelCurrentState();
    Platform::Task<> HandleTransitionAsync(std::shared_ptr<Transition> transition,
                                           Platform::CancellationToken cancellationToken);

    Platform::CancellationTokenSource _cancellationTokenSource;
    std::mutex _pendingMutex;
    std::deque<std::shared_ptr<Transition>> _pendingTransitions;
    // The single-runner guard; stays usable after Dispose so that a loop
    // ending late can still release it.
    bool _running = false;
    bool _disposed = false;
    std::shared_ptr<IStateResolver> _stateResolver;
    DropOutStack<std::shared_ptr<Transition>> _history;
    std::shared_ptr<Transition> _currentTransition;
    std::optional<Platform::CancellationTokenSource> _currentTransitionTokenSource;
    Platform::Event<> _currentRequestChanged;
};

} // namespace Companion::Veltrane
