#pragma once

// The base of every state machine: derive Machine from StateMachine<IMachine>
// where IMachine derives from IStateMachine<IMachine>. Construct it, queue
// the first request if wanted, run ExecuteAsync with the owner's token and
// Dispose it at the end. Main thread only (see IStateMachine).

#include "Platform/Core/IDisposable.h"
#include "Platform/Core/TypeName.h"
#include "Veltrane/EmptyHistoryException.h"
#include "Veltrane/IStateMachine.h"
#include "Veltrane/StateMachineCore.h"

#include <concepts>
#include <memory>

namespace Companion::Veltrane {

template <class TStateMachine>
requires std::derived_from<TStateMachine, IStateMachine<TStateMachine>>
class StateMachine : public TStateMachine, public Platform::IDisposable {
public:
    // Throws ArgumentNullException ("stateResolver") and, for a capacity of
    // 0 or less, ArgumentOutOfRangeException ("capacity").
    explicit StateMachine(std::shared_ptr<IStateResolver> stateResolver, int historyCapacity = 20)
        : _core(std::make_shared<StateMachineCore>(std::move(stateResolver), historyCapacity)) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    // Ends a loop that is still suspended, so it never resumes into a freed
    // machine. Derived classes call Dispose themselves when OnDispose matters.
    ~StateMachine() override { _core->Dispose(); }

    std::shared_ptr<ITransitionRequest> CurrentRequest() const override { return _core->CurrentRequest(); }
    Platform::Event<>& CurrentRequestChanged() override { return _core->CurrentRequestChanged(); }

    std::shared_ptr<ITransitionRequest> Undo(bool force = false) override {
        std::shared_ptr<Transition> popped = _core->TryPopHistory();
        if (popped == nullptr) {
            throw EmptyHistoryException(Platform::TypeNameOf(*this));
        }
        return _core->QueueFromHistory(popped, force);
    }

    std::shared_ptr<ITransitionRequest> TryUndo(bool force = false) override {
        std::shared_ptr<Transition> popped = _core->TryPopHistory();
        return popped == nullptr ? nullptr : _core->QueueFromHistory(popped, force);
    }

    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override {
        return StateMachineCore::ExecuteAsync(_core, std::move(cancellationToken));
    }

    // Cancels the machine's token (ending a running loop), cancels the
    // running state, drops every queued request, calls OnDispose, then lets
    // go of the states. Later calls do nothing. The container calls it when
    // the machine's scope ends.
    void Dispose() override {
        if (_core->Dispose()) {
            OnDispose();
            _core->ReleaseTransitionsWhenIdle();
        }
    }

protected:
    virtual void OnDispose() {}

    IStateResolver& StateResolver() override { return _core->StateResolver(); }
    void CancelAllTransitions() override { _core->CancelAllTransitions(); }
    void EnqueueTransition(std::shared_ptr<Transition> transition) override {
        _core->Enqueue(std::move(transition));
    }

private:
    // Shared with a running loop, which may outlive the machine.
    std::shared_ptr<StateMachineCore> _core;
};

} // namespace Companion::Veltrane
