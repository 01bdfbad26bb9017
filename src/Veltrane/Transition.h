/*
 * Lets the loop handle moves to states of different types alike. Transition keeps the request's
 * flags in step with the work by wrapping two virtual steps, and TransitionOf supplies those steps
 * by calling two plain functions on a shared payload. StateSteps holds functions of that shape for
 * a TransitionPayload: they hand the stored payload to the state object and start or exit it. A
 * transition is executed first and exited later, when the next one is taken.
 */
#pragma once

// One queued or executed move to a state: its request and the pair of state
// object and payload fixed at request time. A clone shares the pair and the
// steps but has its own request. Internal to the state machine; main thread.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Veltrane/IState.h"
#include "Veltrane/TransitionRequest.h"

#include <memory>
#include <utility>

namespace Companion::Veltrane {

// The members are const because clones share one pair: undoing runs the same state object with the
// payload of the original request. Only the pointer is const, so the state itself can still
// change.
template <class TState, class TStatePayload> struct TransitionPayload {
    TransitionPayload(std::shared_ptr<TState> state, TStatePayload payload)
        : State(std::move(state)), Payload(std::move(payload)) {}

    const std::shared_ptr<TState> State;
    const TStatePayload Payload;
};

class Transition {
public:
    Transition(std::shared_ptr<TransitionRequest> request, bool fromHistory)
        : _request(std::move(request)), _fromHistory(fromHistory) {}
    virtual ~Transition() = default;

    bool FromHistory() const { return _fromHistory; }
    const std::shared_ptr<TransitionRequest>& Request() const { return _request; }

    // The default argument is chosen by the static type of the caller's pointer, so overrides must
    // repeat the same value.
    virtual std::shared_ptr<Transition> Clone(std::shared_ptr<TransitionRequest> transitionRequest,
                                              bool fromHistory = false) const = 0;

    // Enters the request, then starts the state's work.
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) {
        // Entered handlers run before the state's work starts and already see InState as true. If
        // one throws, the work is never started.
        _request->Enter();
        return ExecuteInternalAsync(std::move(cancellationToken));
    }

    // Exits the state, then the request; a failure leaves the request in
    // its state.
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) {
        Platform::Task<> exit = ExitInternalAsync(std::move(cancellationToken));
        // An exit that finished at once is settled here without a coroutine. A pending, failed or
        // cancelled one goes to ExitAfter, where co_await rethrows a failure before the request's
        // Exit is reached.
        if (exit.IsCompletedSuccessfully()) {
            _request->Exit();
            return exit;
        }
        return ExitAfter(std::move(exit), _request);
    }

protected:
    virtual Platform::Task<> ExecuteInternalAsync(Platform::CancellationToken cancellationToken) = 0;
    virtual Platform::Task<> ExitInternalAsync(Platform::CancellationToken cancellationToken) = 0;

private:
    // Static, with the request passed by value, so the coroutine frame owns what it needs and does
    // not depend on the transition staying alive.
    static Platform::Task<> ExitAfter(Platform::Task<> exit, std::shared_ptr<TransitionRequest> request) {
        co_await exit;
        request->Exit();
    }

    std::shared_ptr<TransitionRequest> _request;
    bool _fromHistory;
};

// The factories are plain function pointers and can capture nothing, so whatever a step needs must
// come from the payload.
template <class TPayload> class TransitionOf final : public Transition {
public:
    using TaskFactory = Platform::Task<> (*)(const TPayload& payload,
                                             Platform::CancellationToken cancellationToken);

    TransitionOf(std::shared_ptr<TransitionRequest> request, std::shared_ptr<const TPayload> payload,
                 TaskFactory executeTaskFactory, TaskFactory exitTaskFactory, bool fromHistory = false)
        : Transition(std::move(request), fromHistory), _payload(std::move(payload)),
          _executeTaskFactory(executeTaskFactory), _exitTaskFactory(exitTaskFactory) {}

    std::shared_ptr<Transition> Clone(std::shared_ptr<TransitionRequest> transitionRequest,
                                      bool fromHistory = false) const override {
        return std::make_shared<TransitionOf>(std::move(transitionRequest), _payload, _executeTaskFactory,
                                              _exitTaskFactory, fromHistory);
    }

protected:
    Platform::Task<> ExecuteInternalAsync(Platform::CancellationToken cancellationToken) override {
        return _executeTaskFactory(*_payload, std::move(cancellationToken));
    }
    Platform::Task<> ExitInternalAsync(Platform::CancellationToken cancellationToken) override {
        return _exitTaskFactory(*_payload, std::move(cancellationToken));
    }

private:
    std::shared_ptr<const TPayload> _payload;
    TaskFactory _executeTaskFactory;
    TaskFactory _exitTaskFactory;
};

// The steps every transition to a (state, payload) combination uses.
template <class TState, class TStatePayload> struct StateSteps {
    using Pair = TransitionPayload<TState, TStatePayload>;

    static Platform::Task<> Execute(const Pair& pair, Platform::CancellationToken cancellationToken) {
        // One state object serves many transitions, so the payload is set again before each run.
        // After runs with 1 and then 2, undoing to the first would otherwise run with 2. The casts
        // to the interfaces reach overrides that are not public in the state class.
        static_cast<IPayloadSetter<TStatePayload>&>(*pair.State).SetPayload(pair.Payload);
        return static_cast<IExecutableState&>(*pair.State).ExecuteAsync(std::move(cancellationToken));
    }

    // No payload is set here. The loop exits the old state before executing the next, so even in a
    // move from a state to itself the object still holds the payload being left.
    static Platform::Task<> Exit(const Pair& pair, Platform::CancellationToken cancellationToken) {
        return static_cast<IExitableState&>(*pair.State).ExitAsync(std::move(cancellationToken));
    }
};

} // namespace Companion::Veltrane
