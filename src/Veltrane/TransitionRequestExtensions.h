#pragma once

// Awaiting a request. Main thread. A request that has already exited
// completes either wait at once; a cancelled request that never got that far
// fails with OperationCanceledException "Transition request is cancelled";
// the request's Canceled or the caller's token end a wait as cancelled.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Veltrane/ITransitionRequest.h"

#include <memory>

namespace Companion::Veltrane {

class TransitionRequestExtensions {
public:
    TransitionRequestExtensions() = delete;

    // Completes when the requested state has been entered. Throws
    // ArgumentNullException ("request") for a null request.
    static Platform::Task<> WaitEnterAsync(std::shared_ptr<ITransitionRequest> request,
                                           Platform::CancellationToken cancellationToken = {});
    // Completes when the requested state has been exited. Throws
    // ArgumentNullException ("request") for a null request.
    static Platform::Task<> WaitExitAsync(std::shared_ptr<ITransitionRequest> request,
                                          Platform::CancellationToken cancellationToken = {});
};

} // namespace Companion::Veltrane
