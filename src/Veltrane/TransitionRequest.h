#pragma once

#include "Veltrane/ITransitionRequest.h"

namespace Companion::Veltrane {

// The machine's side of a request. Enter, Exit and Cancel set their flag
// and raise their event every time they are called, checking nothing else.
class TransitionRequest final : public ITransitionRequest {
public:
    explicit TransitionRequest(StateType stateType) : _stateType(stateType) {}

    StateType GetStateType() const override { return _stateType; }
    bool InState() const override { return _inState; }
    bool IsCancelled() const override { return _isCancelled; }
    bool HasExited() const override { return _hasExited; }

    Platform::Event<>& Entered() override { return _entered; }
    Platform::Event<>& Canceled() override { return _canceled; }
    Platform::Event<>& Exited() override { return _exited; }

    void Enter() {
        _inState = true;
        _entered.Invoke();
    }
    void Exit() {
        _inState = false;
        _hasExited = true;
        _exited.Invoke();
    }
    // InState is left as it is: a cancelled state stays in until exited.
    void Cancel() {
        _isCancelled = true;
        _canceled.Invoke();
    }

private:
    StateType _stateType;
    bool _inState = false;
    bool _isCancelled = false;
    bool _hasExited = false;
    Platform::Event<> _entered;
    Platform::Event<> _exited;
    Platform::Event<> _canceled;
};

} // namespace Companion::Veltrane
