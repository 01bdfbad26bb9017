#pragma once

// Base classes of every state. A concrete state derives from
// State<Machine, Payload> and overrides ExecuteAsync(payload, token), or from
// State<Machine> and overrides ExecuteAsync(token); it overrides ExitAsync
// where leaving has work to do. One state object serves every transition to
// it and keeps the payload of the one that last started it. Main thread.

#include "Veltrane/EmptyPayload.h"
#include "Veltrane/IState.h"

#include <utility>

namespace Companion::Veltrane {

template <class TStateMachine, class TPayload = void> class State : public IState<TStateMachine, TPayload> {
protected:
    State() = default;

    // The state's work, with the payload it was requested with.
    virtual Platform::Task<> ExecuteAsync(TPayload payload,
                                          Platform::CancellationToken cancellationToken) = 0;

    // Leaving the state; nothing to do by default.
    Platform::Task<> ExitAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }

private:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override {
        return ExecuteAsync(_payload, cancellationToken);
    }

    void SetPayload(TPayload payload) override { _payload = std::move(payload); }

    TPayload _payload{};
};

// A state without payload.
template <class TStateMachine> class State<TStateMachine, void> : public State<TStateMachine, EmptyPayload> {
protected:
    State() = default;

    // The state's work.
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override = 0;

private:
    Platform::Task<> ExecuteAsync(EmptyPayload, Platform::CancellationToken cancellationToken) final {
        return ExecuteAsync(cancellationToken);
    }
};

} // namespace Companion::Veltrane
