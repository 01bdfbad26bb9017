#pragma once

// The handle a caller gets for a requested transition. Flags are read and
// events raised on the main thread; handlers may be added and removed from
// any thread. Only the state machine raises the events.

#include "Platform/Core/Event.h"
#include "Veltrane/StateType.h"

namespace Companion::Veltrane {

class ITransitionRequest {
public:
    virtual ~ITransitionRequest() = default;

    virtual StateType GetStateType() const = 0;
    // True from the start of the transition until its state was exited.
    virtual bool InState() const = 0;
    // True once dropped unexecuted or once the state's work ended by
    // cancellation.
    virtual bool IsCancelled() const = 0;
    // True once the state was exited; an exited request is never entered again.
    virtual bool HasExited() const = 0;

    virtual Platform::Event<>& Entered() = 0;
    virtual Platform::Event<>& Canceled() = 0;
    virtual Platform::Event<>& Exited() = 0;
};

} // namespace Companion::Veltrane
