#pragma once

#include "Veltrane/IExecutableState.h"
#include "Veltrane/IExitableState.h"
#include "Veltrane/IPayloadSetter.h"

#include <concepts>

namespace Companion::Veltrane {

// A state of the machine whose marker interface is TStateMachine, taking
// payloads of type TPayload.
template <class TStateMachine, class TPayload>
class IState : public IExecutableState, public IPayloadSetter<TPayload>, public IExitableState {};

// TState can be requested on TStateMachine with a TPayload.
template <class TState, class TStateMachine, class TPayload>
concept StateOf = std::derived_from<TState, IState<TStateMachine, TPayload>>;

} // namespace Companion::Veltrane
