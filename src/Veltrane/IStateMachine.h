#pragma once

// A queued state machine. TStateMachine is the machine's own marker
// interface, which derives from IStateMachine<itself>; states name it, so a
// machine accepts only its own states.
//
// Main thread only, apart from the pending queue, which is locked. Requests
// and undos only change the queue (and, with `force`, cancel the running
// state and drop the queue) and return at once; the loop started by
// ExecuteAsync takes transitions one at a time. Request handles are shared
// with the caller.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/TypeName.h"
#include "Veltrane/EmptyPayload.h"
#include "Veltrane/IState.h"
#include "Veltrane/IStateResolver.h"
#include "Veltrane/ITransitionRequest.h"
#include "Veltrane/StateNotFoundException.h"
#include "Veltrane/StateResolverExtensions.h"
#include "Veltrane/Transition.h"

#include <memory>
#include <utility>

namespace Companion::Veltrane {

template <class TStateMachine> class IStateMachine {
public:
    virtual ~IStateMachine() = default;

    // The request of the current transition; null before the first started.
    virtual std::shared_ptr<ITransitionRequest> CurrentRequest() const = 0;
    // Raised when a transition becomes current, before its request enters.
    virtual Platform::Event<>& CurrentRequestChanged() = 0;

    // Queues a transition to TState with `payload` and returns its request.
    // Throws StateNotFoundException when the resolver has no TState (nothing
    // is cancelled then, even with `force`); resolver failures pass through.
    template <class TState, class TPayload>
    requires StateOf<TState, TStateMachine, TPayload> std::shared_ptr<ITransitionRequest>
    RequestTransition(TPayload payload, bool force = false) {
        std::shared_ptr<TState> state = StateResolverExtensions::Resolve<TState>(StateResolver());
        if (state == nullptr) {
            throw StateNotFoundException(Platform::TypeName<TState>());
        }
        if (force) {
            CancelAllTransitions();
        }
        auto request = std::make_shared<TransitionRequest>(StateType::Of<TState>());
        using Steps = StateSteps<TState, TPayload>;
        auto pair = std::make_shared<const typename Steps::Pair>(std::move(state), std::move(payload));
        EnqueueTransition(std::make_shared<TransitionOf<typename Steps::Pair>>(
            request, std::move(pair), &Steps::Execute, &Steps::Exit));
        return request;
    }

    template <class TState>
    requires StateOf<TState, TStateMachine, EmptyPayload> std::shared_ptr<ITransitionRequest>
    RequestTransition(bool force = false) {
        return RequestTransition<TState, EmptyPayload>(EmptyPayload::Default, force);
    }

    // As RequestTransition, but returns null without doing anything when the
    // current transition's state is TState. Queued transitions are not looked at.
    template <class TState, class TPayload>
    requires StateOf<TState, TStateMachine, TPayload> std::shared_ptr<ITransitionRequest>
    TryRequestTransition(TPayload payload, bool force = false) {
        const std::shared_ptr<ITransitionRequest> current = CurrentRequest();
        if (current != nullptr && current->GetStateType() == StateType::Of<TState>()) {
            return nullptr;
        }
        return RequestTransition<TState, TPayload>(std::move(payload), force);
    }

    template <class TState>
    requires StateOf<TState, TStateMachine, EmptyPayload> std::shared_ptr<ITransitionRequest>
    TryRequestTransition(bool force = false) {
        return TryRequestTransition<TState, EmptyPayload>(EmptyPayload::Default, force);
    }

    // Takes the most recent history entry off now and queues a copy of it
    // (same state object and payload, new request), marked as coming from
    // history. Throws EmptyHistoryException on an empty history, cancelling
    // nothing.
    virtual std::shared_ptr<ITransitionRequest> Undo(bool force = false) = 0;
    // As Undo, but null on an empty history.
    virtual std::shared_ptr<ITransitionRequest> TryUndo(bool force = false) = 0;

    // Runs the loop until `cancellationToken` or the machine's disposal.
    // Fails with InvalidOperationException "Already running" while another
    // run holds the machine, with ObjectDisposedException after Dispose, and
    // with the failure of a state that escaped; ends as cancelled when
    // cancelled while waiting for a frame or exiting a state. It may be
    // called again after it ended; queue, history and current state stay.
    virtual Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) = 0;

protected:
    virtual IStateResolver& StateResolver() = 0;
    // Cancels the running state's token and drops every queued transition.
    virtual void CancelAllTransitions() = 0;
    virtual void EnqueueTransition(std::shared_ptr<Transition> transition) = 0;
};

} // namespace Companion::Veltrane
